#pragma once

#include <vector>

namespace mk {

class Ref;

// Objects handed to the pool lose one reference when the pool drains, which the
// director does at the end of every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void add(Ref* object);
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

} // namespace mk
