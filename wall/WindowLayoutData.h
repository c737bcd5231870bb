// The list of wall layouts and the file "Layout.ini" it is read from and written to.
//
//   CWindowLayoutData layouts;                // holds a provisional "Layout_4" (4 x 1)
//   layouts.LoadDefault();                    // resources folder + "Layout.ini", else built in
//   WindowLayoutInfo* six = layouts.FindByName("Layout_6");
//   WindowLayoutInfo* fit = layouts.FindByCount(7);   // "Layout_9": the smallest that holds 7
//   layouts.Save("");                         // writes every entry back, keeps other keys
//
// A layout is a grid of Width columns and Height rows and an ordered list of cells in grid units
// (left x, top y, right x + w, bottom y + h); window i of a page takes cell i. In the file each
// section is one layout: "Width" and "Height", and "Rect", a list of groups "(x,y,w,h)"; a
// section without "Rect" is a regular grid filled row by row.
//
// Entries returned by the look-ups point into the list and stay valid until the list changes
// (Load, Add, Remove, destruction). The host may create a list by the class name
// "CWindowLayoutData" (interface "IWindowLayoutData"); it is reference counted, and copying or
// cloning it copies every entry. User-interface thread only.
#pragma once

#include <vector>

#include "frame/CDVRObject.h"
#include "frame/DVRExport.h"
#include "platform/win/CString.h"
#include "platform/win/Geometry.h"

// One layout, held by value in the list.
struct WindowLayoutInfo {
  int Width = 0;   // columns of the grid
  int Height = 0;  // rows of the grid
  int Count = 0;   // windows per page: always the number of cells
  CString Name;    // e.g. "Layout_4"; the choosers name their buttons after it
  CString Text;    // carried and copied with the entry, otherwise unused
  std::vector<CRect> Cells;
};

// The layout list as the engine and the host see it. Hosts call it by slot: no base, no
// destructor slot; the first operation is slot 0. Not deleted through this type.
class NUV_INTERFACE IWindowLayoutData {
 public:
  // Appends a copy; 0 and nothing added when an entry of that name exists (or entry is null).
  virtual int Add(WindowLayoutInfo* entry) = 0;
  // Removes the first entry of that name: 1, or 0 when there is none.
  virtual int Remove(CString name) = 0;
  virtual int GetCount() = 0;
  // Entry i, null outside 0 .. count - 1.
  virtual WindowLayoutInfo* GetAt(int i) = 0;
  // The first entry whose name equals the text exactly (case-sensitive), or null.
  virtual WindowLayoutInfo* FindByName(CString name) = 0;
  // Load("").
  virtual int LoadDefault() = 0;
  // Replaces the list with the file's layouts: 1 when the file was read. 0 when the built-in
  // list was made instead (no file, a file that cannot be read, or one that gives no layout).
  // An empty path is the theme resources folder followed by "Layout.ini".
  virtual int Load(CString path) = 0;
  // Writes every entry to its own section (other keys and comments stay); always 0.
  virtual int Save(CString path) = 0;
  // The first entry of exactly n windows; else the smallest above n (earliest on a tie); else the
  // last entry; null for an empty list.
  virtual WindowLayoutInfo* FindByCount(int n) = 0;

 protected:
  ~IWindowLayoutData() = default;
};

class CWindowLayoutData : public IWindowLayoutData,
                          public CDVRObject<CWindowLayoutData, IDVRObject, 1> {
 public:
  CWindowLayoutData();
  CWindowLayoutData(const CWindowLayoutData& other) = default;
  CWindowLayoutData& operator=(const CWindowLayoutData& other) = default;
  ~CWindowLayoutData() override;

  int Add(WindowLayoutInfo* entry) override;
  int Remove(CString name) override;
  int GetCount() override;
  WindowLayoutInfo* GetAt(int i) override;
  WindowLayoutInfo* FindByName(CString name) override;
  int LoadDefault() override;
  int Load(CString path) override;
  int Save(CString path) override;
  WindowLayoutInfo* FindByCount(int n) override;

  // The path Load and Save use for `path`: the default file when it is empty.
  static CString ResolvePath(const CString& path);

 private:
  void MakeBuiltIn();

  std::vector<WindowLayoutInfo> m_Layouts;
};
