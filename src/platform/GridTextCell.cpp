/*
 * Pools memory for TextCell objects. Requests up to 128 bytes take a block from a free list spread
 * over chunks of 256 blocks, and larger ones go to the global heap. When the live count drops to
 * zero, every chunk is freed. A cell shows its own text for the display and edit roles until a
 * different text is written, which then moves into its roles.
 */
#include "platform/GridTextCell.h"

#include <new>

namespace grid {
namespace {

class CellBlocks {
public:
    // A cell and a few members of a subclass; anything larger comes from the heap.
    static constexpr std::size_t BlockSize = 128;

    // A request of, say, 200 bytes goes to the heap. Otherwise the head of the free list is
    // popped, a chunk is added first if the list is empty, and the block counts as live.
    static void* take(std::size_t size)
    {
        if (size > BlockSize)
            return ::operator new(size);
        if (!s_free)
            addChunk();
        Block* block = s_free;
        s_free = block->next;
        ++s_live;
        return block;
    }
    // The size must match the one given to take, so the memory goes back the way it came. Freeing
    // the last live block frees all chunks at once.
    static void give(void* memory, std::size_t size) noexcept
    {
        if (size > BlockSize) {
            ::operator delete(memory);
            return;
        }
        auto* block = static_cast<Block*>(memory);
        block->next = s_free;
        s_free = block;
        if (--s_live == 0)
            releaseChunks();
    }

private:
    // While free, a block's first bytes link to the next free block; in use, the same bytes hold
    // the cell.
    union Block {
        Block* next;
        alignas(std::max_align_t) unsigned char bytes[BlockSize];
    };
    struct Chunk {
        Chunk* next;
        Block blocks[256];
    };
    static void addChunk()
    {
        auto* chunk = new Chunk;
        chunk->next = s_chunks;
        s_chunks = chunk;
        // Each block is pushed in turn, so the chunk's last block is handed out first.
        for (Block& block : chunk->blocks) {
            block.next = s_free;
            s_free = &block;
        }
    }
    static void releaseChunks() noexcept
    {
        while (s_chunks) {
            Chunk* next = s_chunks->next;
            delete s_chunks;
            s_chunks = next;
        }
        s_free = nullptr;
    }
    static inline Block* s_free = nullptr;
    static inline Chunk* s_chunks = nullptr;
    static inline std::size_t s_live = 0;
};

static_assert(sizeof(TextCell) <= CellBlocks::BlockSize);

} // namespace

void* TextCell::operator new(std::size_t size) { return CellBlocks::take(size); }

void TextCell::operator delete(void* memory, std::size_t size) noexcept { CellBlocks::give(memory, size); }

// m_own is not copied here and keeps its default of true, so this cell shows `text` from its own
// field whatever mode the pattern had.
TextCell::TextCell(const TextCell& pattern, const QString& text) : QTableWidgetItem(pattern), m_text(text) {}

TextCell* TextCell::withText(const QString& text) const { return new TextCell(*this, text); }

QVariant TextCell::data(int role) const
{
    if (m_own && (role == Qt::DisplayRole || role == Qt::EditRole))
        return m_text;
    return QTableWidgetItem::data(role);
}

void TextCell::setData(int role, const QVariant& value)
{
    if (m_own && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        // As a plain cell: the same text again changes nothing and tells nobody.
        if (value == QVariant(m_text))
            return;
        m_own = false;
        m_text.clear();
    }
    QTableWidgetItem::setData(role, value);
}

// The defaulted copy keeps m_own and m_text, and its memory comes from the pool too.
QTableWidgetItem* TextCell::clone() const { return new TextCell(*this); }

} // namespace grid
