#pragma once
// A singly linked chain that owns its records. Each record type has a member `Owned<T> Next`.
// Appending is constant time (the chain keeps its last record) and releasing a chain of any
// length walks it in a loop, never recursing once per record.
//
// Constness goes all the way down: a chain seen as const gives its records as const, and a
// const record gives the record after it as const (Owned propagates const), so code that holds
// the army read-only cannot write any record of it.

#include <cstddef>
#include <experimental/propagate_const>
#include <memory>
#include <utility>

namespace ordovan {

// The owning link from a record to the next: a unique_ptr whose pointee is const when the
// link is.
template <typename T>
using Owned = std::experimental::propagate_const<std::unique_ptr<T>>;

template <typename T>
class Chain {
public:
    Chain() = default;
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;
    Chain(Chain&& other) noexcept { *this = std::move(other); }
    Chain& operator=(Chain&& other) noexcept {
        if (this != &other) {
            Clear();
            head_ = std::move(other.head_);
            tail_ = other.tail_;
            other.tail_ = nullptr;
        }
        return *this;
    }
    ~Chain() { Clear(); }

    T* First() { return head_.get(); }
    const T* First() const { return head_.get(); }
    T* Last() { return tail_; }
    const T* Last() const { return tail_; }
    bool Empty() const { return head_ == nullptr; }

    T* Append(std::unique_ptr<T> record) {
        T* raw = record.get();
        if (tail_ == nullptr) {
            head_ = std::move(record);
        } else {
            tail_->Next = std::move(record);
        }
        tail_ = raw;
        return raw;
    }

    // Puts a record right behind another of the chain (nullptr: first) and gives it.
    T* InsertAfter(T* after, std::unique_ptr<T> record) {
        T* raw = record.get();
        if (after == nullptr) {
            record->Next = std::move(head_);
            head_ = std::move(record);
            if (tail_ == nullptr)
                tail_ = raw;
            return raw;
        }
        record->Next = std::move(after->Next);
        after->Next = std::move(record);
        if (tail_ == after)
            tail_ = raw;
        return raw;
    }

    // The position of a record of the chain (0 for the first), or Count() when it holds none.
    std::size_t IndexOf(const T* record) const {
        std::size_t p = 0;
        for (const T* r = head_.get(); r != nullptr && r != record; r = r->Next.get())
            ++p;
        return p;
    }

    // The record at position p (0 for the first), or nullptr when the chain ends first.
    T* At(std::size_t p) { return const_cast<T*>(std::as_const(*this).At(p)); }
    const T* At(std::size_t p) const {
        const T* r = head_.get();
        while (r != nullptr && p-- > 0)
            r = r->Next.get();
        return r;
    }

    // The record of the chain at the address of `record` (a record seen read-only elsewhere),
    // or nullptr when the chain does not hold it.
    T* Find(const T* record) {
        for (T* r = head_.get(); r != nullptr; r = r->Next.get()) {
            if (r == record)
                return r;
        }
        return nullptr;
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const T* r = head_.get(); r != nullptr; r = r->Next.get())
            ++n;
        return n;
    }

    // Takes the record out of the chain and gives it to the caller (its Next is cleared).
    // Nothing happens when the record is not in the chain.
    std::unique_ptr<T> Unlink(const T* record) {
        std::unique_ptr<T>* link = &head_;
        T* previous = nullptr;
        while (*link != nullptr && link->get() != record) {
            previous = link->get();
            link = &std::experimental::get_underlying((*link)->Next);
        }
        if (*link == nullptr)
            return nullptr;
        std::unique_ptr<T> taken = std::move(*link);
        *link = std::move(std::experimental::get_underlying(taken->Next));
        if (tail_ == record)
            tail_ = previous;
        return taken;
    }

    void Clear() {
        while (head_ != nullptr) {
            head_ = std::move(std::experimental::get_underlying(head_->Next));
        }
        tail_ = nullptr;
    }

private:
    std::unique_ptr<T> head_;
    T* tail_ = nullptr;
};

}  // namespace ordovan
