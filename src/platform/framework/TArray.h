#pragma once
// An ordered, 1-based array. Iterators registered with the array stay valid while items are
// inserted or removed under them: removing the current item makes Next() return the item
// that followed it, so a list may change while it is walked.

#include "MacTypes.h"

#include <algorithm>
#include <vector>

using ArrayIndexT = SInt32;
inline constexpr ArrayIndexT index_Bad = 0;
inline constexpr ArrayIndexT index_First = 1;
inline constexpr ArrayIndexT index_Last = 0x7FFFFFFF;

template <class T> class TArrayIterator;

template <class T> class TArray {
public:
    TArray() = default;
    TArray(const TArray& other) : mItems(other.mItems) {}
    TArray& operator=(const TArray& other) {
        if (this != &other) {
            RemoveAllItemsAfter(0);
            InsertItemsFrom(other);
        }
        return *this;
    }
    ~TArray();

    SInt32 GetCount() const { return static_cast<SInt32>(mItems.size()); }
    bool IsEmpty() const { return mItems.empty(); }
    bool ValidIndex(ArrayIndexT index) const { return index >= 1 && index <= GetCount(); }

    // Inserts count copies of item before index; an index past the last item appends.
    // Returns the index of the first inserted item.
    ArrayIndexT InsertItemsAt(UInt32 count, ArrayIndexT index, const T& item) {
        if (index < 1) {
            index = 1;
        }
        if (index > GetCount()) {
            index = GetCount() + 1;
        }
        const auto at = mItems.begin() + (index - 1);
        if (count == 1) {
            mItems.insert(at, item);
        } else {
            mItems.insert(at, count, item);
        }
        for (auto* it : mIterators) {
            it->ItemsInserted(count, index);
        }
        return index;
    }
    // Appends item; returns its index. A score's views are filled one sign at a time, so this is
    // the common case and needs none of the general insertion's index work.
    ArrayIndexT AddItem(const T& item) {
        mItems.push_back(item);
        const ArrayIndexT index = GetCount();
        for (auto* it : mIterators) {
            it->ItemsInserted(1, index);
        }
        return index;
    }

    // Removes up to count items from index on; an invalid index removes nothing.
    void RemoveItemsAt(UInt32 count, ArrayIndexT index) {
        if (!ValidIndex(index) || count == 0) {
            return;
        }
        const auto first = mItems.begin() + (index - 1);
        const auto n = std::min<std::ptrdiff_t>(count, mItems.end() - first);
        EraseAt(first, n);
    }
    // Removes the first occurrence of item.
    void Remove(const T& item) {
        const auto it = std::find(mItems.begin(), mItems.end(), item);
        if (it != mItems.end()) {
            EraseAt(it, 1);
        }
    }
    void RemoveAllItemsAfter(ArrayIndexT index) {
        if (index < 0) {
            index = 0;
        }
        if (index < GetCount()) {
            RemoveItemsAt(GetCount() - index, index + 1);
        }
    }

    bool FetchItemAt(ArrayIndexT index, T& item) const {
        if (!ValidIndex(index)) {
            return false;
        }
        item = mItems[index - 1];
        return true;
    }
    // 1-based; the index must be valid.
    const T& operator[](ArrayIndexT index) const { return mItems.at(index - 1); }
    T& operator[](ArrayIndexT index) { return mItems.at(index - 1); }
    void SetItemAt(ArrayIndexT index, const T& item) {
        if (ValidIndex(index)) {
            mItems[index - 1] = item;
        }
    }
    // The index of the first occurrence, index_Bad when absent.
    ArrayIndexT FetchIndexOf(const T& item) const {
        const auto it = std::find(mItems.begin(), mItems.end(), item);
        return it == mItems.end() ? index_Bad : static_cast<ArrayIndexT>(it - mItems.begin()) + 1;
    }
    // The index of the last occurrence, index_Bad when absent: the quick search for items that
    // were added lately or are taken away from the back.
    ArrayIndexT FetchLastIndexOf(const T& item) const {
        const auto it = std::find(mItems.rbegin(), mItems.rend(), item);
        return it == mItems.rend() ? index_Bad : static_cast<ArrayIndexT>(mItems.rend() - it);
    }
    bool ContainsItem(const T& item) const { return FetchIndexOf(item) != index_Bad; }
    void SwapItems(ArrayIndexT a, ArrayIndexT b) {
        if (ValidIndex(a) && ValidIndex(b)) {
            std::swap(mItems[a - 1], mItems[b - 1]);
        }
    }

    // Read-only walks; use TArrayIterator to walk while the array changes.
    typename std::vector<T>::const_iterator begin() const { return mItems.begin(); }
    typename std::vector<T>::const_iterator end() const { return mItems.end(); }
    const std::vector<T>& Items() const { return mItems; }

private:
    friend class TArrayIterator<T>;
    void EraseAt(typename std::vector<T>::iterator first, std::ptrdiff_t n) {
        const auto index = static_cast<ArrayIndexT>(first - mItems.begin()) + 1;
        mItems.erase(first, first + n);
        for (auto* it : mIterators) {
            it->ItemsRemoved(static_cast<SInt32>(n), index);
        }
    }
    void InsertItemsFrom(const TArray& other) {
        for (const T& item : other.mItems) {
            AddItem(item);
        }
    }

    std::vector<T> mItems;
    std::vector<TArrayIterator<T>*> mIterators;
};

template <class T> class TArrayIterator {
public:
    enum { from_Start = 0, from_End = -1 };

    explicit TArrayIterator(const TArray<T>& array, ArrayIndexT position = from_Start)
        : mArray(const_cast<TArray<T>*>(&array)) {
        mCurrent = position == from_End ? mArray->GetCount() + 1 : position;
        mArray->mIterators.push_back(this);
    }
    TArrayIterator(const TArrayIterator&) = delete;
    TArrayIterator& operator=(const TArrayIterator&) = delete;
    ~TArrayIterator() {
        if (mArray != nullptr) {
            auto& list = mArray->mIterators;
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
        }
    }

    bool Next(T& item) {
        if (mArray == nullptr || mCurrent >= mArray->GetCount()) {
            if (mArray != nullptr) {
                mCurrent = mArray->GetCount() + 1;
            }
            return false;
        }
        ++mCurrent;
        item = mArray->mItems[mCurrent - 1];
        return true;
    }
    bool Previous(T& item) {
        if (mArray == nullptr || mCurrent <= 1) {
            mCurrent = 0;
            return false;
        }
        --mCurrent;
        item = mArray->mItems[mCurrent - 1];
        return true;
    }
    void ResetTo(ArrayIndexT position) {
        if (mArray != nullptr) {
            mCurrent = position == from_End ? mArray->GetCount() + 1 : position;
        }
    }
    ArrayIndexT GetCurrentIndex() const { return mCurrent; }

private:
    friend class TArray<T>;
    void ItemsInserted(UInt32 count, ArrayIndexT at) {
        if (at <= mCurrent) {
            mCurrent += static_cast<SInt32>(count);
        }
    }
    void ItemsRemoved(SInt32 count, ArrayIndexT at) {
        if (mCurrent >= at + count) {
            mCurrent -= count;
        } else if (mCurrent >= at) {
            mCurrent = at - 1; // the current item went: the next one is the one that followed it
        }
    }
    void Detach() { mArray = nullptr; }

    TArray<T>* mArray;
    ArrayIndexT mCurrent = 0;
};

template <class T> TArray<T>::~TArray() {
    for (auto* it : mIterators) {
        it->Detach();
    }
}
