// The frame's small text: library texts and class-object names.
//
//   CNameString name;          // "" (the shared empty block; nothing allocated)
//   name = "QXLIB";            // a block of capacity 5
//   name = "QX";               // kept: 2 <= 5 <= 3 * (2 + 8)
//   const char* s = name;      // valid until the next assignment or destruction
#pragma once

#include <cstdint>

class CNameString {
 public:
  CNameString();
  CNameString(const char* text);  // NOLINT: converts like a text
  CNameString(const CNameString& other);
  ~CNameString();

  // Null counts as "". Keeps the present block when the new length n fits and the block is not
  // too large for it (n <= capacity <= 3 * (n + 8)); otherwise takes a block of capacity n.
  // When no block can be had, the old text stays.
  CNameString& operator=(const char* text);
  CNameString& operator=(const CNameString& other);

  const char* c_str() const { return Text(m_Block); }
  operator const char*() const { return Text(m_Block); }  // NOLINT
  int GetLength() const { return static_cast<int>(m_Block->length); }
  int GetCapacity() const { return static_cast<int>(m_Block->capacity); }

 private:
  struct Block {
    uint32_t length;
    uint32_t capacity;
    // followed by capacity + 1 bytes of text
  };
  static char* Text(Block* block) { return reinterpret_cast<char*>(block + 1); }
  static Block* EmptyBlock();
  static Block* NewBlock(uint32_t capacity);
  static void FreeBlock(Block* block);

  Block* m_Block;
};
