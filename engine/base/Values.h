#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <string>
#include <utility>
#include <vector>

namespace mk {

// Boxed float, as the screens keep their hit sizes.
class Float : public Ref {
public:
    static Float* create(float value);
    float getValue() const { return m_value; }
    void setValue(float v) { m_value = v; }

private:
    friend struct detail::Creator;
    explicit Float(float v) : m_value(v) {}
    float m_value;
};

// Boxed string, used for values converted back from host messages.
class String : public Ref {
public:
    static String* create(std::string value);
    const std::string& getString() const { return m_value; }

private:
    friend struct detail::Creator;
    explicit String(std::string v) : m_value(std::move(v)) {}
    std::string m_value;
};

// Array of objects; it holds a reference to each element.
class Array : public Ref {
public:
    static Array* create();

    std::size_t count() const { return m_items.size(); }
    Ref* objectAtIndex(std::size_t i) const;
    void addObject(Ref* object);
    void removeObjectAtIndex(std::size_t i);
    void removeAllObjects() { m_items.clear(); }
    void exchangeObjectAtIndex(std::size_t i, std::size_t j);
    // Uniformly random element from the global random source; null when empty.
    Ref* randomObject() const;
    bool containsObject(const Ref* object) const;

private:
    friend struct detail::Creator;
    Array() = default;
    std::vector<RefPtr<Ref>> m_items;
};

// Dictionary of strings in insertion order (host message parameters keep the
// order in which they were set).
class StringDict : public Ref {
public:
    static StringDict* create();

    void set(const std::string& key, std::string value);
    // Empty when absent.
    std::string get(const std::string& key) const;
    bool has(const std::string& key) const;
    std::size_t count() const { return m_items.size(); }
    const std::vector<std::pair<std::string, std::string>>& items() const { return m_items; }

private:
    friend struct detail::Creator;
    StringDict() = default;
    std::vector<std::pair<std::string, std::string>> m_items;
};

// Dictionary of objects (String, Array, Dictionary) in insertion order.
class Dictionary : public Ref {
public:
    static Dictionary* create();

    void setObject(const std::string& key, Ref* object);
    Ref* objectForKey(const std::string& key) const;
    // The string value of a key holding a String; empty otherwise.
    std::string stringForKey(const std::string& key) const;
    std::size_t count() const { return m_items.size(); }
    const std::vector<std::pair<std::string, RefPtr<Ref>>>& items() const { return m_items; }

private:
    friend struct detail::Creator;
    Dictionary() = default;
    std::vector<std::pair<std::string, RefPtr<Ref>>> m_items;
};

} // namespace mk
