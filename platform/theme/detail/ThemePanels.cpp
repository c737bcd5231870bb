#include "platform/theme/detail/ThemePanels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/theme/ThemeReadAttri.h"
#include "platform/theme/detail/ThemeElementState.h"
#include "platform/theme/detail/ThemeErrors.h"
#include "platform/theme/detail/ThemeLayoutMath.h"
#include "platform/theme/detail/ThemeXmlLoader.h"
#include "platform/win/Paint.h"
#include "platform/win/Wnd.h"

namespace theme_detail {

namespace {

constexpr int kUnbounded = INT32_MAX / 4;

int Positive(double v) { return v > 0 ? ToInt(v) : 0; }

}  // namespace

// ---- panel ------------------------------------------------------------------------------------

int CThemePanelCore::AddChild(IThemeElement* element, int index) {
  if (!AddLogicalChild(element, index)) return 0;
  if (IsElementCreated()) {
    CThemeElementBase* base = AsElementBase(element);
    if (!base || !base->IsElementCreated()) element->CreateElement(this);
  }
  return 1;
}

int CThemePanelCore::RemoveChild(IThemeElement* element) { return DelChildElement(element); }

// ---- grid lengths -----------------------------------------------------------------------------

bool ParseGridLength(const CString& text, GridLength* out) {
  CString t = text;
  t.Trim();
  if (t.IsEmpty()) return false;
  if (t.CompareNoCase("Auto") == 0) {
    out->kind = GridLength::Auto;
    out->value = 0;
    return true;
  }
  bool star = t[t.GetLength() - 1] == '*';
  CString number = star ? t.Left(t.GetLength() - 1) : t;
  number.Trim();
  double value = 1.0;
  if (!number.IsEmpty()) {
    char* end = nullptr;
    value = std::strtod(number.GetString(), &end);
    if (!end || *end != '\0' || !std::isfinite(value) || value < 0) return false;
  } else if (!star) {
    return false;
  }
  out->kind = star ? GridLength::Star : GridLength::Pixel;
  out->value = value;
  return true;
}

bool ParseGridLengths(const CString& text, std::vector<GridLength>* out) {
  std::vector<GridLength> lengths;
  int start = 0;
  CString all = text;
  if (all.Trim().IsEmpty()) {
    out->clear();
    return true;
  }
  for (CString part = all.Tokenize(",", start); start != -1; part = all.Tokenize(",", start)) {
    GridLength length;
    if (!ParseGridLength(part, &length)) return false;
    lengths.push_back(length);
  }
  *out = lengths;
  return true;
}

std::vector<int> ResolveGridLengths(const std::vector<GridLength>& lengths,
                                    const std::vector<int>& wishes, int total) {
  std::vector<int> sizes(lengths.size(), 0);
  int used = 0;
  double weights = 0;
  for (size_t i = 0; i < lengths.size(); ++i) {
    const GridLength& l = lengths[i];
    if (l.kind == GridLength::Pixel) sizes[i] = Positive(l.value);
    if (l.kind == GridLength::Auto) sizes[i] = i < wishes.size() ? wishes[i] : 0;
    if (l.kind == GridLength::Star) weights += l.value;
    used = Sat(int64_t{used} + sizes[i]);
  }
  int left = std::max(0, Sat(int64_t{total} - used));
  if (weights > 0) {
    int given = 0;
    int lastStar = -1;
    for (size_t i = 0; i < lengths.size(); ++i) {
      if (lengths[i].kind != GridLength::Star) continue;
      // The share first, so a huge weight cannot carry the product past the double range.
      sizes[i] = Positive(left * (lengths[i].value / weights));
      given = Sat(int64_t{given} + sizes[i]);
      lastStar = static_cast<int>(i);
    }
    // Rounding leftovers go to the last star so the stars fill the space exactly.
    if (lastStar >= 0 && lengths[static_cast<size_t>(lastStar)].value > 0)
      sizes[static_cast<size_t>(lastStar)] =
          Sat(int64_t{sizes[static_cast<size_t>(lastStar)]} + left - given);
  }
  return sizes;
}

// ---- grid -------------------------------------------------------------------------------------

int CThemeGrid::OnReadPropertyItem(IDVRStream* node, const char* name) {
  bool rows = name && std::strcmp(name, "RowDefinitions") == 0;
  bool columns = name && std::strcmp(name, "ColumnDefinitions") == 0;
  if (!rows && !columns) return CThemePanelCore::OnReadPropertyItem(node, name);
  CString text;
  std::vector<GridLength> lengths;
  if (!ThemeReadAttri(node, name, &text, ThemeAttri_String) || !ParseGridLengths(text, &lengths)) {
    RecordLoadError(NodeError(node, std::string("not a list of grid lengths: ") + name));
    return 0;
  }
  if (rows) SetRowDefinitions(lengths);
  if (columns) SetColumnDefinitions(lengths);
  return 1;
}

void CThemeGrid::SetRowDefinitions(const std::vector<GridLength>& rows) {
  m_Rows = rows;
  InvalidateMeasure();
}

void CThemeGrid::SetColumnDefinitions(const std::vector<GridLength>& columns) {
  m_Columns = columns;
  InvalidateMeasure();
}

void CThemeGrid::LoadPropertyElement(IDVRStream* node) {
  const char* tag = node->GetNodeName();
  bool rows = std::strcmp(tag, "Grid.RowDefinitions") == 0;
  bool columns = std::strcmp(tag, "Grid.ColumnDefinitions") == 0;
  if (!rows && !columns) {
    CThemePanelCore::LoadPropertyElement(node);
    return;
  }
  std::vector<GridLength> lengths;
  for (int i = 0; i < node->GetChildCount(); ++i) {
    IDVRStream* definition = node->GetChild(i);
    const char* size = definition->GetAttribute(rows ? "Height" : "Width");
    GridLength length;
    if (size && !ParseGridLength(size, &length)) {
      RecordLoadError(NodeError(definition, std::string("not a grid length: ") + size));
      length = GridLength();
    }
    lengths.push_back(length);
  }
  if (rows) SetRowDefinitions(lengths);
  if (columns) SetColumnDefinitions(lengths);
}

std::vector<CThemeGrid::Cell> CThemeGrid::Cells() {
  int rowCount = std::max<int>(1, static_cast<int>(m_Rows.size()));
  int columnCount = std::max<int>(1, static_cast<int>(m_Columns.size()));
  std::vector<Cell> cells;
  for (IThemeElement* child : GetLogicElements()) {
    if (!child) continue;
    Cell cell{child, 0, 0, 1, 1};
    if (auto* data = dynamic_cast<GridAttachData*>(child->GetParentAttachData())) {
      cell.row = std::min(data->row, rowCount - 1);
      cell.column = std::min(data->column, columnCount - 1);
      cell.rowSpan = std::max(1, std::min(data->rowSpan, rowCount - cell.row));
      cell.columnSpan = std::max(1, std::min(data->columnSpan, columnCount - cell.column));
    }
    cells.push_back(cell);
  }
  return cells;
}

CSize CThemeGrid::MeasureOverride(CSize available) {
  std::vector<GridLength> rows = m_Rows.empty() ? std::vector<GridLength>(1) : m_Rows;
  std::vector<GridLength> columns = m_Columns.empty() ? std::vector<GridLength>(1) : m_Columns;
  std::vector<int> rowWish(rows.size(), 0), columnWish(columns.size(), 0);
  for (const Cell& cell : Cells()) {
    CSize limit(available.cx, available.cy);
    if (cell.columnSpan == 1 && columns[static_cast<size_t>(cell.column)].kind == GridLength::Pixel)
      limit.cx = Positive(columns[static_cast<size_t>(cell.column)].value);
    else if (cell.columnSpan == 1 &&
             columns[static_cast<size_t>(cell.column)].kind == GridLength::Auto)
      limit.cx = kUnbounded;
    if (cell.rowSpan == 1 && rows[static_cast<size_t>(cell.row)].kind == GridLength::Pixel)
      limit.cy = Positive(rows[static_cast<size_t>(cell.row)].value);
    else if (cell.rowSpan == 1 && rows[static_cast<size_t>(cell.row)].kind == GridLength::Auto)
      limit.cy = kUnbounded;
    CSize wish = cell.child->Measure(limit);
    if (cell.rowSpan == 1)
      rowWish[static_cast<size_t>(cell.row)] =
          std::max<int>(rowWish[static_cast<size_t>(cell.row)], wish.cy);
    if (cell.columnSpan == 1)
      columnWish[static_cast<size_t>(cell.column)] =
          std::max<int>(columnWish[static_cast<size_t>(cell.column)], wish.cx);
  }
  CSize wanted;
  for (size_t i = 0; i < rows.size(); ++i)
    wanted.cy = Sat(int64_t{wanted.cy} +
                    (rows[i].kind == GridLength::Pixel ? Positive(rows[i].value) : rowWish[i]));
  for (size_t i = 0; i < columns.size(); ++i)
    wanted.cx =
        Sat(int64_t{wanted.cx} +
            (columns[i].kind == GridLength::Pixel ? Positive(columns[i].value) : columnWish[i]));
  return wanted;
}

void CThemeGrid::ArrangeOverride(CRect content) {
  std::vector<GridLength> rows = m_Rows.empty() ? std::vector<GridLength>(1) : m_Rows;
  std::vector<GridLength> columns = m_Columns.empty() ? std::vector<GridLength>(1) : m_Columns;
  std::vector<Cell> cells = Cells();
  std::vector<int> rowWish(rows.size(), 0), columnWish(columns.size(), 0);
  for (const Cell& cell : cells) {
    CThemeElementBase* base = AsElementBase(cell.child);
    CSize wish = base ? base->GetDesiredSize() : cell.child->Measure(content.Size());
    if (cell.rowSpan == 1)
      rowWish[static_cast<size_t>(cell.row)] =
          std::max<int>(rowWish[static_cast<size_t>(cell.row)], wish.cy);
    if (cell.columnSpan == 1)
      columnWish[static_cast<size_t>(cell.column)] =
          std::max<int>(columnWish[static_cast<size_t>(cell.column)], wish.cx);
  }
  std::vector<int> heights = ResolveGridLengths(rows, rowWish, content.Height());
  std::vector<int> widths = ResolveGridLengths(columns, columnWish, content.Width());
  std::vector<int> top(rows.size() + 1, content.top), left(columns.size() + 1, content.left);
  for (size_t i = 0; i < rows.size(); ++i) top[i + 1] = Sat(int64_t{top[i]} + heights[i]);
  for (size_t i = 0; i < columns.size(); ++i) left[i + 1] = Sat(int64_t{left[i]} + widths[i]);
  for (const Cell& cell : cells) {
    CRect slot(left[static_cast<size_t>(cell.column)], top[static_cast<size_t>(cell.row)],
               left[static_cast<size_t>(cell.column + cell.columnSpan)],
               top[static_cast<size_t>(cell.row + cell.rowSpan)]);
    ArrangeChild(cell.child, slot);
  }
}

// ---- stack panel ------------------------------------------------------------------------------

bool CThemeStackPanel::IsHorizontal() { return GetOrientation().CompareNoCase("Horizontal") == 0; }

CSize CThemeStackPanel::MeasureOverride(CSize available) {
  bool horizontal = IsHorizontal();
  CSize wanted;
  for (IThemeElement* child : GetLogicElements()) {
    CSize wish = child->Measure(horizontal ? CSize(kUnbounded, available.cy)
                                           : CSize(available.cx, kUnbounded));
    if (horizontal) {
      wanted.cx = Sat(int64_t{wanted.cx} + wish.cx);
      wanted.cy = std::max(wanted.cy, wish.cy);
    } else {
      wanted.cy = Sat(int64_t{wanted.cy} + wish.cy);
      wanted.cx = std::max(wanted.cx, wish.cx);
    }
  }
  return wanted;
}

void CThemeStackPanel::ArrangeOverride(CRect content) {
  bool horizontal = IsHorizontal();
  int at = horizontal ? content.left : content.top;
  for (IThemeElement* child : GetLogicElements()) {
    // An earlier child's Arrange may have deleted this one outright.
    CThemeElementBase* base = AsElementBase(child);
    if (base && !IsLiveElement(base)) continue;
    CSize wish = base ? base->GetDesiredSize() : child->Measure(content.Size());
    if (horizontal) {
      int end = Sat(int64_t{at} + wish.cx);
      ArrangeChild(child, CRect(at, content.top, end, content.bottom));
      at = end;
    } else {
      int end = Sat(int64_t{at} + wish.cy);
      ArrangeChild(child, CRect(content.left, at, content.right, end));
      at = end;
    }
  }
}

// ---- pop-up -----------------------------------------------------------------------------------

void CThemePopup::SetIsOpen(int open) {
  bool now = open != 0;
  if (now == m_Open) return;
  m_Open = now;
  Relayout();
}

int CThemePopup::GetIsOpen() { return m_Open ? 1 : 0; }

void CThemePopup::SetPlacementTarget(IThemeElement* target) {
  m_Target = target;
  if (m_Open) Relayout();
}

IThemeElement* CThemePopup::GetPlacementTarget() { return m_Target; }

int CThemePopup::OnReadPropertyItem(IDVRStream* node, const char* name) {
  if (node && name && std::strcmp(name, "IsOpen") == 0) {
    bool open = false;
    if (!ThemeReadAttri(node, name, &open, ThemeAttri_Bool)) return 0;
    m_Open = open;
    return 1;
  }
  return CThemeControlContentBase::OnReadPropertyItem(node, name);
}

void CThemePopup::Relayout() {
  UpdateLayout();
  // The content may lie anywhere over the window: the whole window is painted again.
  CWnd* wnd = GetRenderWnd();
  if (wnd && ::IsWindow(wnd->GetSafeHwnd())) ::InvalidateRect(wnd->GetSafeHwnd(), nullptr, FALSE);
}

CSize CThemePopup::MeasureOverride(CSize) { return CSize(0, 0); }

void CThemePopup::ArrangeOverride(CRect content) {
  m_Anchor = content.TopLeft();
  if (!m_Open) return;
  CPoint anchor = m_Anchor;
  if (m_Target) {
    CRect target = m_Target->GetLayoutRect();
    anchor = CPoint(target.left, target.bottom);
  }
  for (IThemeElement* child : GetLogicElements()) {
    CSize wish = child->Measure(CSize(kUnbounded, kUnbounded));
    ArrangeChild(child, CRect(anchor, wish));
  }
}

void CThemePopup::Render(CThemeDrawingContext*) {}

IThemeElement* CThemePopup::HitTestElement(CPoint) { return nullptr; }

void CThemePopup::RenderContent(CThemeDrawingContext* context) {
  if (!m_Open || !GetIsVisible()) return;
  for (IThemeElement* child : GetLogicElements()) child->Render(context);
}

IThemeElement* CThemePopup::HitTestContent(CPoint point) {
  if (!m_Open || !GetIsVisible()) return nullptr;
  std::vector<IThemeElement*> children = GetLogicElements();
  for (size_t i = children.size(); i-- > 0;)
    if (IThemeElement* hit = children[i]->HitTestElement(point)) return hit;
  return nullptr;
}

namespace {

// The open pop-ups drawn with `root`: below it, not below an element with a window of its own.
void CollectOpenPopups(IThemeElement* element, bool isRoot, std::vector<CThemePopup*>* out) {
  if (!isRoot) {
    CThemeElementBase* base = AsElementBase(element);
    if (base && base->HasOwnWindow()) return;
  }
  if (auto* popup = dynamic_cast<CThemePopup*>(element)) {
    if (popup->GetIsOpen()) out->push_back(popup);
  }
  for (int i = 0; i < element->GetChildElementCount(); ++i)
    if (IThemeElement* child = element->GetChildElement(i)) CollectOpenPopups(child, false, out);
}

bool IsInside(IThemeElement* element, IThemeElement* ancestor) {
  for (IThemeElement* e = element; e; e = e->GetParentElement())
    if (e == ancestor) return true;
  return false;
}

}  // namespace

void RenderOpenPopups(IThemeElement* root, CThemeDrawingContext* context) {
  std::vector<CThemePopup*> popups;
  CollectOpenPopups(root, true, &popups);
  for (CThemePopup* popup : popups) popup->RenderContent(context);
}

IThemeElement* HitTestOpenPopups(IThemeElement* root, CPoint point) {
  std::vector<CThemePopup*> popups;
  CollectOpenPopups(root, true, &popups);
  for (size_t i = popups.size(); i-- > 0;)
    if (IThemeElement* hit = popups[i]->HitTestContent(point)) return hit;
  return nullptr;
}

void CloseOpenPopupsExcept(IThemeElement* root, IThemeElement* hit) {
  std::vector<CThemePopup*> popups;
  CollectOpenPopups(root, true, &popups);
  for (CThemePopup* popup : popups)
    if (!hit || !IsInside(hit, popup)) popup->SetIsOpen(0);
}

}  // namespace theme_detail
