/*
 * Reference-counted boxes and containers kept in vectors: a float, a string, an object array and
 * two string-keyed dictionaries. The create() functions return autoreleased objects, so a caller
 * that wants to keep one needs its own reference. Both dictionaries search linearly, which keeps
 * insertion order at a cost that grows with the number of keys.
 */
#include "engine/base/Values.h"

#include "engine/base/Create.h"
#include "engine/base/Random.h"

#include <algorithm>

namespace mk {

Float* Float::create(float value) {
    return mk::autoreleased<Float>(value);
}

String* String::create(std::string value) {
    return mk::autoreleased<String>(std::move(value));
}

Array* Array::create() {
    return mk::autoreleased<Array>();
}

Ref* Array::objectAtIndex(std::size_t i) const {
    return i < m_items.size() ? m_items[i].get() : nullptr;
}

void Array::addObject(Ref* object) {
    // Null is dropped without growing the array, so count() may not rise after a call.
    if (object) m_items.emplace_back(object);
}

void Array::removeObjectAtIndex(std::size_t i) {
    if (i < m_items.size()) m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
}

void Array::exchangeObjectAtIndex(std::size_t i, std::size_t j) {
    if (i < m_items.size() && j < m_items.size()) std::swap(m_items[i], m_items[j]);
}

Ref* Array::randomObject() const {
    // The check comes first because below(0) has no valid index to give; an empty array also draws
    // nothing from the shared random source.
    if (m_items.empty()) return nullptr;
    return m_items[globalRandom().below(static_cast<std::uint32_t>(m_items.size()))].get();
}

// Compares addresses, so two String objects with equal text do not match.
bool Array::containsObject(const Ref* object) const {
    return std::any_of(m_items.begin(), m_items.end(),
                       [&](const RefPtr<Ref>& p) { return p.get() == object; });
}

StringDict* StringDict::create() {
    return mk::autoreleased<StringDict>();
}

// An existing key has its value replaced in place: setting a, b, then a again leaves the order a,
// b.
void StringDict::set(const std::string& key, std::string value) {
    for (auto& item : m_items) {
        if (item.first == key) {
            item.second = std::move(value);
            return;
        }
    }
    m_items.emplace_back(key, std::move(value));
}

std::string StringDict::get(const std::string& key) const {
    for (const auto& item : m_items)
        if (item.first == key) return item.second;
    return {};
}

bool StringDict::has(const std::string& key) const {
    return std::any_of(m_items.begin(), m_items.end(),
                       [&](const auto& i) { return i.first == key; });
}

Dictionary* Dictionary::create() {
    return mk::autoreleased<Dictionary>();
}

void Dictionary::setObject(const std::string& key, Ref* object) {
    for (auto& item : m_items) {
        if (item.first == key) {
            item.second = object;
            return;
        }
    }
    m_items.emplace_back(key, RefPtr<Ref>(object));
}

Ref* Dictionary::objectForKey(const std::string& key) const {
    for (const auto& item : m_items)
        if (item.first == key) return item.second.get();
    return nullptr;
}

std::string Dictionary::stringForKey(const std::string& key) const {
    // dynamic_cast of null gives null, so a missing key and a value of another type both end in
    // the empty string.
    if (auto* s = dynamic_cast<String*>(objectForKey(key))) return s->getString();
    return {};
}

} // namespace mk
