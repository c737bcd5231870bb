// Values as text, for traces and settings files.
//
//   CString cell = CFChangeType::FAllChangeType(CRect(1, 2, 4, 6));   // "1,2,3,4"
//   CString line;
//   line.Format("(%s);", cell.GetString());                            // a Layout.ini group
//   CFChangeType::FAllChangeType(COleDateTime(2024, 3, 5, 8, 0, 0));   // "2024-03-05 08:00:00"
//   CFChangeType::FAllChangeTypeTime(COleDateTime(2024, 3, 5, 8, 0, 0));   // "08:00:00"
#pragma once

#include "platform/shareddata/DataExport.h"
#include "platform/win/CString.h"
#include "platform/win/Geometry.h"
#include "platform/win/OleDateTime.h"

class NUVDATA_API CFChangeType {
 public:
  CFChangeType() = default;
  CFChangeType(const CFChangeType&) = default;
  // No data: copies nothing. Written out so that the module can emit and export it.
  CFChangeType& operator=(const CFChangeType&) { return *this; }

  // A rectangle as "left,top,width,height". Layout.ini reads its cell groups as x, y, width,
  // height, so a layout saved with this text reads back with the same cells.
  static CString FAllChangeType(const RECT& rect);
  // A date-time as "YYYY-MM-DD HH:MM:SS"; "" when it is not valid.
  static CString FAllChangeType(const COleDateTime& time);
  // Its time of day as "HH:MM:SS"; "" when it is not valid.
  static CString FAllChangeTypeTime(const COleDateTime& time);
};
