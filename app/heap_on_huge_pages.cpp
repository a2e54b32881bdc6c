#include "app/heap_on_huge_pages.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {
constexpr std::size_t Region = std::size_t(64) << 20;
// Below glibc's largest mmap threshold (32 MB), so that each piece comes from the heap itself.
constexpr std::size_t Piece = std::size_t(16) << 20;
constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;
} // namespace

void PutHeapOnHugePages()
{
    // Allocations up to twice a piece stay in the heap, which grows in whole huge pages and is never
    // trimmed below the region: memory given back and taken again would be touched anew.
    mallopt(M_MMAP_THRESHOLD, int(2 * Piece));
    mallopt(M_TOP_PAD, int(HugePage));
    mallopt(M_TRIM_THRESHOLD, int(2 * Region));
    // The heap is grown by the region at once, so that one madvise covers it: a region marked before it
    // is mapped would not pass the mark on to the heap's later growth.
    const std::uintptr_t begin = std::uintptr_t(sbrk(0));
    void* pieces[Region / Piece];
    for (void*& piece : pieces)
        piece = std::malloc(Piece - 64);
    for (void* piece : pieces)
        std::free(piece);
    const std::uintptr_t start = (begin + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t end = std::uintptr_t(sbrk(0)) & ~(HugePage - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}
