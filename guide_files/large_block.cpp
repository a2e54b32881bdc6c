#include "guide_files/large_block.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace {
constexpr std::size_t HugePage = std::size_t(2) << 20;
// Below this a huge page would mostly hold nothing, and the heap serves as well.
constexpr std::size_t SmallestMapped = std::size_t(1) << 20;

std::size_t RoundUp(std::size_t size, std::size_t step)
{
    return (size + step - 1) / step * step;
}

// What an allocation from the heap adds before a list's items: the allocator's own header and the
// list's, with room to spare. An allocation of whole huge pages less this lands on a huge page's
// boundary where the system aligns large anonymous mappings.
constexpr std::size_t AllocationHeaders = 64;

#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25 // <linux/mman.h>, Linux 6.1: makes a huge page of pages already in use
#endif

// Whether the system gives huge pages to memory marked for them. MADV_COLLAPSE heeds none of the
// system's settings: where they are switched off ("never"), it would make one all the same.
bool HugePagesOffered()
{
    static const bool offered = [] {
        std::FILE* file = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "re");
        if (!file)
            return false;
        std::array<char, 128> text{};
        const std::size_t length = std::fread(text.data(), 1, text.size(), file);
        std::fclose(file);
        const std::string_view setting(text.data(), length);
        return setting.find("[always]") != std::string_view::npos ||
               setting.find("[madvise]") != std::string_view::npos;
    }();
    return offered;
}

void AdviseHugePages(void* start, std::size_t size)
{
#ifdef MADV_HUGEPAGE
    madvise(start, size, MADV_HUGEPAGE);
#else
    (void)start;
    (void)size;
#endif
}
} // namespace

LargeBlock::LargeBlock(std::size_t size) : m_size(size)
{
    if (size == 0)
        return;
    if (size >= SmallestMapped) {
        // One huge page more than needed, so that an aligned start can be cut out of it; the rest is
        // given back at once.
        const std::size_t mapped = RoundUp(size, HugePage);
        void* whole =
            mmap(nullptr, mapped + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (whole != MAP_FAILED) {
            const auto start = reinterpret_cast<std::uintptr_t>(whole);
            const std::uintptr_t aligned = RoundUp(start, HugePage);
            if (aligned > start)
                munmap(whole, aligned - start);
            const std::uintptr_t end = start + mapped + HugePage;
            if (end > aligned + mapped)
                munmap(reinterpret_cast<void*>(aligned + mapped), end - (aligned + mapped));
            // Only advice: where huge pages are switched off, the block is made of small ones.
            AdviseHugePages(reinterpret_cast<void*>(aligned), mapped);
            m_data = reinterpret_cast<char*>(aligned);
            m_mappedSize = mapped;
            return;
        }
    }
    m_data = static_cast<char*>(std::malloc(size));
    if (!m_data)
        m_size = 0;
}

LargeBlock::~LargeBlock()
{
    Release();
}

LargeBlock::LargeBlock(LargeBlock&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_mappedSize(std::exchange(other.m_mappedSize, 0))
{
}

LargeBlock& LargeBlock::operator=(LargeBlock&& other) noexcept
{
    if (this != &other) {
        Release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mappedSize = std::exchange(other.m_mappedSize, 0);
    }
    return *this;
}

void LargeBlock::Release()
{
    if (!m_data)
        return;
    if (m_mappedSize > 0)
        munmap(m_data, m_mappedSize);
    else
        std::free(m_data);
    m_data = nullptr;
    m_size = 0;
    m_mappedSize = 0;
}

void PrefaultForWriting(void* data, std::size_t size)
{
#ifdef MADV_POPULATE_WRITE
    const auto pageSize = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto first = (reinterpret_cast<std::uintptr_t>(data) + pageSize - 1) & ~(pageSize - 1);
    const auto last = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(pageSize - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)size;
#endif
}

qsizetype RoomForFilling(qsizetype room, qsizetype size, qsizetype filling, std::size_t itemSize)
{
    const auto items = std::size_t(std::max(room, size + filling));
    if (std::size_t(filling) * itemSize < SmallestMapped)
        return qsizetype(items);
    const std::size_t whole = RoundUp(items * itemSize + AllocationHeaders, HugePage);
    return qsizetype((whole - AllocationHeaders) / itemSize);
}

void PrepareForFilling(const void* listData, void* from, std::size_t bytes)
{
    const auto data = reinterpret_cast<std::uintptr_t>(listData);
    const std::uintptr_t block = data & ~(HugePage - 1);
    if (bytes >= SmallestMapped && data - block <= AllocationHeaders) {
        // A huge page costs its whole 2 MB, so only those the filling reaches halfway into are used.
        const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(from) + bytes;
        const std::size_t huge = (end - block + HugePage / 2) / HugePage * HugePage;
        if (huge > 0) {
            AdviseHugePages(reinterpret_cast<void*>(block), huge);
            // The allocator has already written its header into the first page, which keeps that huge
            // page from forming as its other pages are asked for; it is made one now, in place.
            if (HugePagesOffered())
                madvise(reinterpret_cast<void*>(block), HugePage, MADV_COLLAPSE);
        }
    }
    PrefaultForWriting(from, bytes);
}
