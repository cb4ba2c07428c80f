#pragma once

#include <bit>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace torsanel {

// Pointers by name within a scope (any address; null for one flat set of names). Reading a node
// list looks up a name for every binding and every folder of a path, tens of thousands in an
// atlas. The standard unordered map spends most of such a read on the divisions of its prime
// bucket counts and on visiting the keys where they lie; this is an open-addressed table of a
// power-of-two size with its own copy of the names side by side. It is kept at most a quarter full:
// probes then nearly always end at the first slot, which measured faster than a fuller table.
template <class T> class NameTable {
  public:
    explicit NameTable(std::size_t expected = 0) : slots_(std::bit_ceil(4 * expected + 4)) {}

    // Null when the name is not in the scope.
    T* Find(const void* scope, std::string_view name) const {
        return slots_[SlotFor(scope, name, Hash(scope, name))].value;
    }

    // Adds the name to the scope, or gives it the new value (not null).
    void Set(const void* scope, std::string_view name, T* value) {
        if (4 * (count_ + 1) > slots_.size())
            Grow();
        const std::size_t hash = Hash(scope, name);
        Slot& slot = slots_[SlotFor(scope, name, hash)];
        if (slot.value) {
            slot.value = value;
            return;
        }
        ++count_;
        slot = {hash, scope, names_.size(), name.size(), value};
        names_ += name;
    }

    std::size_t size() const { return count_; }

    // Calls f(value) for every name, in no particular order.
    template <class F> void ForEach(F f) const {
        for (const Slot& slot : slots_) {
            if (slot.value)
                f(slot.value);
        }
    }

  private:
    struct Slot {
        std::size_t hash = 0;
        const void* scope = nullptr;
        std::size_t offset = 0; // of the name in names_
        std::size_t length = 0;
        T* value = nullptr; // null: a free slot
    };

    static std::size_t Hash(const void* scope, std::string_view name) {
        const std::size_t h = std::hash<std::string_view>()(name);
        return h ^ (std::hash<const void*>()(scope) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    }

    // The slot holding the name, or the free slot where it would go; linear probing always ends,
    // since the table is never full.
    std::size_t SlotFor(const void* scope, std::string_view name, std::size_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (!slot.value)
                return i;
            if (slot.hash == hash && slot.scope == scope &&
                std::string_view(names_.data() + slot.offset, slot.length) == name) {
                return i;
            }
        }
    }

    void Grow() {
        std::vector<Slot> old(2 * slots_.size());
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (!slot.value)
                continue;
            std::size_t i = slot.hash & mask;
            while (slots_[i].value)
                i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::string names_;
    std::size_t count_ = 0;
};

} // namespace torsanel
