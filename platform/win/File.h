// CFile: MFC's binary file, as much of it as the module's save files need.
//
//   CFile file;
//   if (file.Open("C:\\data\\LiveView.dat", CFile::modeCreate | CFile::modeWrite |
//                                           CFile::typeBinary)) {
//     if (file.Write(bytes, n) != n) ...       // a short write is reported, never thrown
//     file.Flush();                           // on disk before a rename
//     file.Close();
//   }
//   CFile in;
//   in.Open(path, CFile::modeRead | CFile::typeBinary);
//   UINT got = in.Read(buffer, 704);           // short (or 0) at the end of the file
//   CFile::Rename(newPath, path);              // replaces an existing `path` in one step
//
// Paths are 8-bit text in code page 936; a single-byte '\\' is taken as '/' (a '\\' that is the
// trail byte of a two-byte character stays). Files the stand-in creates are readable and writable
// by their owner only. Only regular files are opened. One object, one thread at a time.
#pragma once

#include "platform/win/WinTypes.h"

class WINPLAT_API CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    modeCreate = 0x1000,      // makes the file; truncates an existing one unless modeNoTruncate
    modeNoTruncate = 0x2000,  // with modeCreate: keeps what an existing file holds
    typeBinary = 0x8000,      // every file is binary here; accepted for the callers' sake
  };

  CFile();
  // Closes the file when open.
  ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Opens (or with modeCreate makes) the file; a file already open is closed first. FALSE when
  // the file cannot be opened, is not a regular file, or the path is null or empty.
  BOOL Open(LPCSTR path, UINT flags);
  // Up to `count` bytes into `buffer`: the count read, fewer at the end of the file, 0 on failure
  // or when the file is not open for reading.
  UINT Read(void* buffer, UINT count);
  // The count written: `count`, or fewer when the write failed part way (a full disk).
  UINT Write(const void* buffer, UINT count);
  // What was written reaches the disk. FALSE when it could not be made to.
  BOOL Flush();
  void Close();
  // The file's length in bytes; 0 when not open.
  ULONGLONG GetLength() const;
  BOOL IsOpen() const { return m_Fd >= 0 ? TRUE : FALSE; }

  // Deletes the file. FALSE when there is none or it cannot be deleted.
  static BOOL Remove(LPCSTR path);
  // Renames `from` to `to`, replacing an existing `to` in one step: `to` always names either the
  // old file or the new one. FALSE on failure, and both stay as they were.
  static BOOL Rename(LPCSTR from, LPCSTR to);

 private:
  int m_Fd = -1;
  UINT m_Flags = 0;
  // Bytes written since Open, for the write-fault hook.
  ULONGLONG m_Written = 0;
};
