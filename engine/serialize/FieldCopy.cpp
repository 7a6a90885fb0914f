/*
 * Copies field values and walks the references in them, guided by run-time type descriptions.
 * `CopyFields` and `CopyValue` call each other to descend through structs and lists, and
 * `VisitRefs` and `ForEachRef` do the same without changing anything. References found in the
 * `RefMap` are redirected to the copies, so a copied tree points into itself while links to
 * outside objects are kept. The map has to be filled and sealed before copying starts.
 */
#include "engine/serialize/FieldIO.h"

#include <algorithm>

namespace engine::detail {

namespace {

Object* Remapped(Object* target, const RefMap* remap) {
    if (!target || !remap) return target;
    Object* copy = remap->Find(target);
    return copy ? copy : target;
}

// Tells whether a list must be handled element by element. A list of lists of references gives
// true through the recursion, a list of plain numbers false.
bool HoldsRefs(const ValueType& type) {
    switch (type.kind) {
        case FieldKind::Ref:
        case FieldKind::Event:
        case FieldKind::Struct:
            return true;  // a struct may hold references: copied field by field
        case FieldKind::List:
            return HoldsRefs(type.element());
        default:
            return false;
    }
}

}  // namespace

// `Find` is a binary search, so a pair added after this call may be missed until the list is
// sorted again.
void RefMap::Seal() {
    std::sort(_pairs.begin(), _pairs.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
}

Object* RefMap::Find(const Object* from) const {
    auto it = std::lower_bound(_pairs.begin(), _pairs.end(), from,
                               [](const auto& pair, const Object* key) { return pair.first < key; });
    // The search stops at the first key not less than `from`, which may be another object or the
    // end, so both are checked.
    return it != _pairs.end() && it->first == from ? it->second : nullptr;
}

void CopyValue(const ValueType& type, void* to, const void* from, const RefMap* remap) {
    switch (type.kind) {
        case FieldKind::Ref:
            type.setRef(to, Remapped(type.getRef(from), remap));
            return;
        case FieldKind::Struct:
            CopyFields(type.structInfo(), to, from, remap);
            return;
        case FieldKind::List: {
            const ValueType& element = type.element();
            if (!HoldsRefs(element)) break;
            const size_t n = type.size(from);
            // Emptying first drops the old elements of the destination. `to` and `from` must be
            // different lists, or the source would be lost here.
            type.resize(to, 0);
            type.resize(to, n);
            void* source = const_cast<void*>(from);
            for (size_t i = 0; i < n; ++i) CopyValue(element, type.at(to, i), type.at(source, i), remap);
            return;
        }
        case FieldKind::Event: {
            // Only the content-set calls are copied; run-time listeners belong to the original.
            PersistentEventBase* dst = type.event(to);
            const PersistentEventBase* src = type.event(const_cast<void*>(from));
            dst->calls = src->calls;
            // The assignment above brought over the original's targets. Without this loop, a call
            // aimed at an object in the copied tree would still reach the original.
            for (PersistentCall& call : dst->calls) call.target.Reset(Remapped(call.target.get(), remap));
            return;
        }
        default:
            break;
    }
    // Reached by plain values and by lists without references, which are assigned whole.
    type.assign(to, from);
}

void CopyFields(const StructInfo& info, void* to, const void* from, const RefMap* remap) {
    for (const FieldInfo& f : info.fields) CopyValue(*f.type, f.Get(to), f.Get(from), remap);
}

namespace {
void VisitRefs(const ValueType& type, const void* value, const std::function<void(Object*)>& fn) {
    switch (type.kind) {
        case FieldKind::Ref:
            if (Object* o = type.getRef(value)) fn(o);
            return;
        case FieldKind::Struct:
            ForEachRef(type.structInfo(), value, fn);
            return;
        case FieldKind::List: {
            const ValueType& element = type.element();
            // Leaves at once for a list of plain values, however long.
            if (!HoldsRefs(element)) return;
            void* list = const_cast<void*>(value);
            for (size_t i = 0, n = type.size(value); i < n; ++i) VisitRefs(element, type.at(list, i), fn);
            return;
        }
        case FieldKind::Event:
            for (const PersistentCall& call : type.event(const_cast<void*>(value))->calls)
                if (Object* o = call.target.get()) fn(o);
            return;
        default:
            return;
    }
}
}  // namespace

// Null references are skipped, so `fn` never receives null. A target held by two fields is
// reported twice.
void ForEachRef(const StructInfo& info, const void* owner, const std::function<void(Object*)>& fn) {
    for (const FieldInfo& f : info.fields) VisitRefs(*f.type, f.Get(owner), fn);
}

}  // namespace engine::detail
