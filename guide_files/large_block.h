#pragma once
// Memory for one large block that is filled at once: the preview's page image, a data file's bytes.
// Memory the program has never used before costs a page fault for every 4 kB it first writes, and a
// fault is dear on a virtual machine: a page image of 3.5 MB took some 850 of them. A block of a
// megabyte or more is therefore asked of the system on its own, aligned to 2 MB and marked for
// transparent huge pages, so that it comes in 2 MB pieces where the system offers them, and in 4 kB
// pages where it does not. A smaller block comes from the heap. With this file's blocks, the prefaulting,
// the table's room below and the lines cut from the bytes (data_lines.h), a full --pdf start takes
// 107.0 ms of processor time, 27.6 MB at its peak and 1,459 page faults; with the simplest reader (the
// file read with readAll, decoded whole, its lines split) 151.5 ms, 28.6 MB and 4,122 faults: 29% less
// processor time for 1 MB less memory. On the huge-page heap (app/heap_on_huge_pages.h) they still
// save 12% (95.7 against 109.2 ms) and 9.7 MB. Medians of 41 alternating rounds, docs/performance.md.

#include <QList>

#include <cstddef>

class LargeBlock
{
  public:
    LargeBlock() = default;
    explicit LargeBlock(std::size_t size);
    ~LargeBlock();
    LargeBlock(LargeBlock&& other) noexcept;
    LargeBlock& operator=(LargeBlock&& other) noexcept;
    LargeBlock(const LargeBlock&) = delete;
    LargeBlock& operator=(const LargeBlock&) = delete;

    // Null when the block is empty or the memory could not be had.
    char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

  private:
    void Release();

    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_mappedSize = 0; // 0 when the block came from the heap
};

// Asks for the pages of memory about to be written (a decoded text, a table as it fills) in one call,
// rather than meeting them one fault at a time, which costs the more on a virtual machine. Only the
// whole pages inside the range are asked for; where the system cannot, they come as before.
void PrefaultForWriting(void* data, std::size_t size);

// The room a list reserves for a table that is about to be filled from a file, in one allocation.
// When the part about to be filled is a megabyte or more, the room is rounded up to whole huge pages
// (less the allocation's headers); the system then places it on a huge page's boundary, and the pages
// that the filling reaches at least halfway into are marked for huge pages before they are asked for.
// Where the allocation lands elsewhere (another allocator, an older system), nothing is marked and the
// pages are asked for as by PrefaultForWriting. The list's meaning does not change: it still grows an
// item at a time inside its room.
qsizetype RoomForFilling(qsizetype room, qsizetype size, qsizetype filling, std::size_t itemSize);
void PrepareForFilling(const void* listData, void* from, std::size_t bytes);

template <typename T> void ReserveForFilling(QList<T>& list, qsizetype room, qsizetype filling)
{
    list.reserve(RoomForFilling(room, list.size(), filling, sizeof(T)));
    // data() before anything else: a list that shares its items with a copy takes its own here, and
    // both addresses must lie in that one allocation, whatever order a compiler gives arguments.
    T* const items = list.data();
    PrepareForFilling(items, items + list.size(), std::size_t(filling) * sizeof(T));
}
