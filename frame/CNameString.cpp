#include "frame/CNameString.h"

#include <cstring>
#include <new>

namespace {

// The shared empty text; constant-initialised, never written and never freed.
alignas(4) uint32_t g_EmptyWords[4] = {0, 0, 0, 0};

}  // namespace

CNameString::Block* CNameString::EmptyBlock() { return reinterpret_cast<Block*>(g_EmptyWords); }

CNameString::Block* CNameString::NewBlock(uint32_t capacity) {
  // A block of capacity c takes (c + 15) / 4 words: two header words and the text with its zero.
  size_t words = (static_cast<size_t>(capacity) + 15) / 4;
  uint32_t* raw = new (std::nothrow) uint32_t[words];
  if (!raw) return nullptr;
  Block* block = reinterpret_cast<Block*>(raw);
  block->length = 0;
  block->capacity = capacity;
  Text(block)[0] = '\0';
  return block;
}

void CNameString::FreeBlock(Block* block) {
  if (block != EmptyBlock()) delete[] reinterpret_cast<uint32_t*>(block);
}

CNameString::CNameString() : m_Block(EmptyBlock()) {}

CNameString::CNameString(const char* text) : m_Block(EmptyBlock()) { *this = text; }

CNameString::CNameString(const CNameString& other) : m_Block(EmptyBlock()) {
  *this = other.c_str();
}

CNameString::~CNameString() { FreeBlock(m_Block); }

CNameString& CNameString::operator=(const CNameString& other) { return *this = other.c_str(); }

CNameString& CNameString::operator=(const char* text) {
  if (!text) text = "";
  size_t len = strlen(text);
  if (len > 0xFFFFFFF0u) return *this;
  uint32_t n = static_cast<uint32_t>(len);
  uint32_t cap = m_Block->capacity;
  if (n <= cap && static_cast<uint64_t>(cap) <= 3ull * (n + 8ull)) {
    if (m_Block == EmptyBlock()) return *this;  // only "" fits the shared block
    memmove(Text(m_Block), text, n);            // the text may lie inside this block
    Text(m_Block)[n] = '\0';
    m_Block->length = n;
    return *this;
  }
  Block* block = NewBlock(n);
  if (!block) return *this;
  memcpy(Text(block), text, n);
  Text(block)[n] = '\0';
  block->length = n;
  FreeBlock(m_Block);
  m_Block = block;
  return *this;
}
