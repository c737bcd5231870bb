/*
 * Measures, draws and handles clicks for the built-in controls. Each measure takes the base
 * class's wish and enlarges it for text, marks or margins, and the drawing methods use the same
 * fixed distances, so the two must change together. Drawing uses built-in colours where no brush
 * supplies one. A click changes the control's state first and then raises the event through
 * RaiseClick, whose handlers may dismantle the control. Coordinate sums are made in 64 bits and
 * brought back through Sat.
 */
#include "platform/theme/detail/ThemeControls.h"

#include <algorithm>
#include <cmath>

#include "platform/theme/ThemeDrawingContext.h"
#include "platform/theme/ThemeReadAttri.h"
#include "platform/theme/detail/ThemeElementState.h"
#include "platform/theme/detail/ThemeLayoutMath.h"
#include "platform/theme/detail/ThemeTextLook.h"

namespace theme_detail {

namespace {

constexpr COLORREF kButtonFace = RGB(225, 225, 225);
constexpr COLORREF kButtonHover = RGB(229, 241, 251);
constexpr COLORREF kButtonPressed = RGB(204, 228, 247);
constexpr COLORREF kButtonBorder = RGB(173, 173, 173);
constexpr COLORREF kAccent = RGB(0, 120, 215);
constexpr COLORREF kDisabledText = RGB(160, 160, 160);
constexpr COLORREF kBoxFace = RGB(255, 255, 255);
constexpr int kMarkSize = 13;
constexpr int kMarkGap = 4;

CSize TextExtent(IThemeElement* element, const CString& text) {
  // The context has no device and is used only for measuring. Face, size and weight come from
  // TextLookOf, as they do when drawing, so the measured and drawn text agree.
  TextLook look = TextLookOf(element);
  CThemeDrawingContext measuring(nullptr);
  return measuring.MeasureText(text, look.face, look.size, look.bold);
}

CString ContentText(IThemeControlContent* control) {
  IDVRObject* content = control->GetContent();
  // Content that is missing or is not a text object gives an empty string, and DrawContentText
  // then draws nothing.
  auto* text = content ? dynamic_cast<IThemeString*>(content) : nullptr;
  return text ? text->GetText() : CString();
}

void DrawContentText(CThemeElementBase* control, IThemeControlContent* content,
                     CThemeDrawingContext* context, const CRect& area, bool enabled) {
  // Callers pass the same object as `control` and `content`: one view gives alignment and look,
  // the other the content.
  CString text = ContentText(content);
  if (text.IsEmpty()) return;
  TextLook look = TextLookOf(control);
  context->DrawText(text, area,
                    TextFormat(control->GetHorizontalContentAlignment(),
                               control->GetVerticalContentAlignment(), false),
                    enabled ? look.color : kDisabledText, look.face, look.size, look.bold);
}

// The mark of a check box or radio button at the left of `box`, vertically centred.
CRect MarkRect(const CRect& box) {
  // In a box with top 10 and height 21 the mark starts at 10 + (21 - 13) / 2 = 14. In a box lower
  // than the mark the offset is held at 0, so the mark starts at the top and runs past the bottom.
  int top = Sat(box.top + std::max<int64_t>(0, (int64_t{box.Height()} - kMarkSize) / 2));
  return CRect(box.left, top, Sat(int64_t{box.left} + kMarkSize), Sat(int64_t{top} + kMarkSize));
}

}  // namespace

// ---- text block -------------------------------------------------------------------------------

CThemeEleTextBlock::CThemeEleTextBlock() {
  m_TextAlignment = HorizontalAlignment_Left;
  m_IsHitTestVisible = true;
}

int CThemeEleTextBlock::LoadContent(IDVRStream* node) {
  // The text between the tags counts only when there is no Text attribute, so the attribute wins
  // when both are given.
  if (node && !node->GetAttribute("Text") && node->GetText() && *node->GetText())
    SetText(node->GetText());
  return CThemeControlBase::LoadContent(node);
}

CSize CThemeEleTextBlock::MeasureOverride(CSize available) {
  CSize wanted = CThemeControlBase::MeasureOverride(available);
  CSize text = TextExtent(this, GetText());
  return CSize(std::max<LONG>(wanted.cx, text.cx), std::max<LONG>(wanted.cy, text.cy));
}

void CThemeEleTextBlock::OnRender(CThemeDrawingContext* context, const CRect& box) {
  CThemeControlBase::OnRender(context, box);
  CString text = GetText();
  if (text.IsEmpty()) return;
  TextLook look = TextLookOf(this);
  // The comparison ignores case, and a value other than "Wrap" leaves the text unwrapped.
  bool wrap = GetTextWrapping().CompareNoCase("Wrap") == 0;
  context->DrawText(
      text, ContentRect(box), TextFormat(GetTextAlignment(), GetVerticalContentAlignment(), wrap),
      IsEnabledInTree() ? look.color : kDisabledText, look.face, look.size, look.bold);
}

// ---- text box ---------------------------------------------------------------------------------

CThemeTextBox::CThemeTextBox() {
  m_Focusable = true;
  m_VerticalContentAlignment = VerticalAlignment_Center;
}

CSize CThemeTextBox::MeasureOverride(CSize available) {
  CSize wanted = CThemeControlBase::MeasureOverride(available);
  IThemeString* text = GetText();
  // Without a text object the sample "Ag" is measured, which has a tall letter and a descender, so
  // the box still gets the height of a line.
  CSize extent = TextExtent(this, text ? text->GetText() : CString("Ag"));
  return CSize(std::max<LONG>(wanted.cx, Sat(int64_t{extent.cx} + 4)),
               std::max<LONG>(wanted.cy, Sat(int64_t{extent.cy} + 4)));
}

void CThemeTextBox::OnRender(CThemeDrawingContext* context, const CRect& box) {
  // The built-in face is painted only when the background gives no colour, and before the base
  // class draws, so it stays underneath.
  if (!CThemeDrawingContext::ColorOf(GetBackground(), nullptr)) context->FillRect(box, kBoxFace);
  CThemeControlBase::OnRender(context, box);
  // The accent frame for focus belongs to the built-in border; a border brush with a colour
  // replaces it in both states.
  if (!CThemeDrawingContext::ColorOf(GetBorderBrush(), nullptr))
    context->DrawFrame(box, 1, GetIsFocused() ? kAccent : kButtonBorder);
  IThemeString* text = GetText();
  if (!text) return;
  TextLook look = TextLookOf(this);
  CRect area = ContentRect(box);
  // Two pixels on each side, matching the 4 added to the width in MeasureOverride.
  area.DeflateRect(2, 0);
  context->DrawText(
      text->GetText(), area,
      TextFormat(GetHorizontalContentAlignment(), GetVerticalContentAlignment(), false),
      IsEnabledInTree() ? look.color : kDisabledText, look.face, look.size, look.bold);
}

// ---- tree control -----------------------------------------------------------------------------

void CThemeTreeCtrl::EnableTreeCtrl(int enable) {
  // Any nonzero value is stored as 1, so IsTreeCtrlEnabled returns just 0 or 1.
  m_TreeEnabled = enable ? 1 : 0;
  InvalidateVisual();
}

int CThemeTreeCtrl::IsTreeCtrlEnabled() { return m_TreeEnabled; }

void CThemeTreeCtrl::OnRender(CThemeDrawingContext* context, const CRect& box) {
  // The grey or white face goes under what the base class draws, and the frame goes over it.
  context->FillRect(box, m_TreeEnabled ? kBoxFace : kButtonFace);
  CThemeControlBase::OnRender(context, box);
  context->DrawFrame(box, 1, kButtonBorder);
}

// ---- window host ------------------------------------------------------------------------------

CThemeWindowHost::CThemeWindowHost() { CThemeElementBase::SetElementWnd(this); }

CThemeWindowHost::~CThemeWindowHost() {
  // Covers a host that is deleted without DestroyElement having been called.
  if (m_hWnd) CWnd::DestroyWindow();
}

int CThemeWindowHost::CreateElement(IThemeElement* parent) {
  // The parent is set before GetParentWnd is asked for the window to create this one in.
  if (parent && GetParentElement() != parent) SetParentElement(parent);
  if (!m_hWnd) {
    CWnd* host = GetParentWnd();
    // Without a parent window no child window is made. m_hWnd stays null, so a later call tries
    // again.
    if (host && host->GetSafeHwnd()) {
      CreateEx(0, AfxRegisterWndClass(0), "",
               WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0,
               host->GetSafeHwnd(), nullptr);
    }
  }
  // Set on every call, before the child elements are created by the base class.
  CThemeElementBase::SetElementWnd(this);
  return CThemeControlContentBase::CreateElement(parent);
}

int CThemeWindowHost::DestroyElement() {
  // The elements go first, while the window that holds them still exists.
  CThemeControlBase::DestroyElement();
  if (m_hWnd) CWnd::DestroyWindow();
  return 1;
}

// ---- buttons ----------------------------------------------------------------------------------

CThemeButtonCore::CThemeButtonCore() {
  m_HorizontalContentAlignment = HorizontalAlignment_Center;
  m_VerticalContentAlignment = VerticalAlignment_Center;
}

int CThemeButtonCore::Click() {
  if (!IsEnabledInTree()) return 0;
  // State changes before the event is raised, so a handler that reads IsChecked sees the new
  // value.
  OnClickState();
  InvalidateVisual();
  // The event's handlers may take this control apart: nothing of it is touched afterwards.
  RaiseClick(this);
  return 1;
}

// The position does not matter for a button; a click anywhere on it counts.
int CThemeButtonCore::ClickAt(CPoint) { return Click(); }

void CThemeButtonCore::OnRender(CThemeDrawingContext* context, const CRect& box) {
  bool enabled = IsEnabledInTree();
  if (!CThemeDrawingContext::ColorOf(GetBackground(), nullptr)) {
    // Pressed takes precedence over hover, and a disabled button shows no hover.
    COLORREF face = ShowsPressed() ? kButtonPressed
                                   : (GetIsMouseOver() && enabled ? kButtonHover : kButtonFace);
    context->FillRect(box, face);
  }
  CThemeElementBase::OnRender(context, box);
  if (!CThemeDrawingContext::ColorOf(GetBorderBrush(), nullptr))
    context->DrawFrame(box, 1, kButtonBorder);
  // Drawn last and regardless of brushes, so a pressed button stays recognisable with its own
  // background and border.
  if (ShowsPressed()) context->DrawFrame(box, 2, kAccent);
  DrawContentText(this, this, context, ContentRect(box), enabled);
}

CSize CThemeButtonCore::MeasureOverride(CSize available) {
  CSize wanted = CThemeControlContentBase::MeasureOverride(available);
  // Leaves room around the content: a wish of 50 x 16 becomes 58 x 20.
  return CSize(Sat(int64_t{wanted.cx} + 8), Sat(int64_t{wanted.cy} + 4));
}

// Goes through the virtual setter, so a class that overrides SetIsChecked also sees changes made
// by a click.
void CThemeToggleCore::OnClickState() { SetIsChecked(!GetIsChecked()); }

// The mark comes first and the text follows it.
CThemeCheckBox::CThemeCheckBox() { m_HorizontalContentAlignment = HorizontalAlignment_Left; }

CThemeRadioButton::CThemeRadioButton() { m_HorizontalContentAlignment = HorizontalAlignment_Left; }

CThemeMenuItem::CThemeMenuItem() { m_HorizontalContentAlignment = HorizontalAlignment_Left; }

void CThemeToggleCore::RenderWithMark(CThemeDrawingContext* context, const CRect& box, int inset) {
  bool enabled = IsEnabledInTree();
  CThemeElementBase::OnRender(context, box);
  CRect mark = MarkRect(box);
  context->FillRect(mark, kBoxFace);
  context->DrawFrame(mark, 1, enabled ? kButtonBorder : kDisabledText);
  if (GetIsChecked()) {
    CRect fill = mark;
    // The inset sets the size of the filled middle of the 13 pixel mark: 3 for a check box leaves
    // 7 pixels, 4 for a radio button leaves 5.
    fill.DeflateRect(inset, inset);
    context->FillRect(fill, enabled ? kAccent : kDisabledText);
  }
  CRect text = ContentRect(box);
  // The text starts 4 pixels after the mark, replacing the left edge of the content area. With the
  // mark ending at 18 it starts at 22; if the area ends at 20, left is held at 20 and the width is
  // 0 instead of negative.
  text.left = std::min<LONG>(text.right, Sat(int64_t{mark.right} + kMarkGap));
  DrawContentText(this, this, context, text, enabled);
}

CSize CThemeToggleCore::MeasureWithMark(CSize available) {
  CSize wanted = CThemeControlContentBase::MeasureOverride(available);
  // The mark and its gap add 17 pixels to the width, and the height never falls below the mark's
  // 13.
  return CSize(Sat(int64_t{wanted.cx} + kMarkSize + kMarkGap),
               std::max<LONG>(wanted.cy, kMarkSize));
}

void CThemeCheckBox::OnRender(CThemeDrawingContext* context, const CRect& box) {
  RenderWithMark(context, box, 3);
}

CSize CThemeCheckBox::MeasureOverride(CSize available) { return MeasureWithMark(available); }

void CThemeRadioButton::SetIsChecked(bool checked) {
  // This button is set first, then the others are cleared; handing in false clears only this one,
  // so a group can be without a choice.
  CThemeToggleCore::SetIsChecked(checked);
  if (!checked) return;
  IThemeElement* parent = GetParentElement();
  if (!parent) return;
  CString group = GetGroupName();
  for (int i = 0; i < parent->GetChildElementCount(); ++i) {
    auto* other = dynamic_cast<CThemeRadioButton*>(parent->GetChildElement(i));
    // A group is made of radio buttons directly under the same parent whose group names match
    // exactly. Buttons with the same name under another parent are not affected.
    if (!other || other == this || other->GetGroupName() != group || !other->GetIsChecked())
      continue;
    // Calls the base setter directly, since clearing a button needs no pass over the group.
    other->CThemeToggleCore::SetIsChecked(false);
    other->InvalidateVisual();
  }
}

// Always sets and never toggles, so clicking the chosen button leaves it chosen.
void CThemeRadioButton::OnClickState() { SetIsChecked(true); }

void CThemeRadioButton::OnRender(CThemeDrawingContext* context, const CRect& box) {
  RenderWithMark(context, box, 4);
}

CSize CThemeRadioButton::MeasureOverride(CSize available) { return MeasureWithMark(available); }

void CThemeMenuItem::OnClickState() {
  // An item that is not checkable keeps its state, but Click still raises its event.
  if (GetIsCheckable()) SetIsChecked(!GetIsChecked());
}

void CThemeMenuItem::OnRender(CThemeDrawingContext* context, const CRect& box) {
  bool enabled = IsEnabledInTree();
  if (GetIsMouseOver() && enabled) context->FillRect(box, kButtonHover);
  CThemeElementBase::OnRender(context, box);
  CRect mark = MarkRect(box);
  // Only the tick depends on the state. The space for it is kept either way, so the texts of
  // checked and unchecked items line up.
  if (GetIsChecked()) {
    CRect tick = mark;
    tick.DeflateRect(3, 3);
    context->FillRect(tick, enabled ? kAccent : kDisabledText);
  }
  CRect text = ContentRect(box);
  text.left = std::min<LONG>(text.right, Sat(int64_t{mark.right} + kMarkGap));
  DrawContentText(this, this, context, text, enabled);
}

CSize CThemeMenuItem::MeasureOverride(CSize available) {
  CSize wanted = CThemeControlContentBase::MeasureOverride(available);
  // The height is at least 13 + 4 = 17, enough for the mark with some room around it.
  return CSize(Sat(int64_t{wanted.cx} + kMarkSize + kMarkGap),
               Sat(int64_t{std::max<LONG>(wanted.cy, kMarkSize)} + 4));
}

// ---- combo box --------------------------------------------------------------------------------

int CThemeComboBox::AddItem(CString text) {
  m_Items.push_back(text);
  // With nothing selected, adding an item selects the first one, even if the selection had been
  // cleared on purpose.
  if (m_Selected < 0) m_Selected = 0;
  InvalidateMeasure();
  InvalidateVisual();
  return static_cast<int>(m_Items.size()) - 1;
}

int CThemeComboBox::GetItemCount() { return static_cast<int>(m_Items.size()); }

CString CThemeComboBox::GetItemText(int index) {
  // An index out of range, including the -1 of no selection, gives an empty text; OnRender relies
  // on this.
  if (index < 0 || index >= GetItemCount()) return CString();
  return m_Items[static_cast<size_t>(index)];
}

int CThemeComboBox::SetSelectedIndex(int index) {
  // -1 is accepted and clears the selection. Other values outside the list are refused with 0 and
  // leave the selection as it was.
  if (index < -1 || index >= GetItemCount()) return 0;
  m_Selected = index;
  InvalidateVisual();
  return 1;
}

int CThemeComboBox::GetSelectedIndex() { return m_Selected; }

int CThemeComboBox::ClickAt(CPoint) {
  if (!IsEnabledInTree()) return 0;
  // A click steps to the next item and wraps around: with three items, index 2 gives 3 % 3 = 0,
  // and no selection (-1) gives 0. The test for an empty list avoids a remainder by zero.
  if (!m_Items.empty()) SetSelectedIndex((m_Selected + 1) % GetItemCount());
  RaiseClick(this);
  return 1;
}

int CThemeComboBox::OnReadPropertyItem(IDVRStream* node, const char* name) {
  if (node && name && CString(name) == "Items") {
    CString items;
    // If the attribute cannot be read, the present items and selection stay untouched.
    if (!ThemeReadAttri(node, name, &items, ThemeAttri_String)) return 0;
    m_Items.clear();
    m_Selected = -1;
    int start = 0;
    // Tokenize sets `start` to -1 when no token is left and skips empty pieces, so "a, b,,c" gives
    // the items a, b and c. Through AddItem the first of them becomes selected.
    for (CString item = items.Tokenize(",", start); start != -1; item = items.Tokenize(",", start))
      AddItem(item.Trim());
    return 1;
  }
  if (node && name && CString(name) == "SelectedIndex") {
    int32_t index = 0;
    // The index is checked against the items present now, so Items must be read first; reading
    // Items later resets the selection.
    return ThemeReadAttri(node, name, &index, ThemeAttri_Int) ? SetSelectedIndex(index) : 0;
  }
  return CThemeControlBase::OnReadPropertyItem(node, name);
}

CSize CThemeComboBox::MeasureOverride(CSize available) {
  CSize wanted = CThemeControlBase::MeasureOverride(available);
  CSize text;
  // The widest and the tallest of all items count, so the control keeps its size when the
  // selection changes.
  for (const CString& item : m_Items) {
    CSize e = TextExtent(this, item);
    text.cx = std::max(text.cx, e.cx);
    text.cy = std::max(text.cy, e.cy);
  }
  // The 24 is what OnRender takes from the text's width: 3 on each side and 18 for the arrow.
  return CSize(std::max<LONG>(wanted.cx, Sat(int64_t{text.cx} + 24)),
               std::max<LONG>(wanted.cy, Sat(int64_t{text.cy} + 4)));
}

void CThemeComboBox::OnRender(CThemeDrawingContext* context, const CRect& box) {
  bool enabled = IsEnabledInTree();
  if (!CThemeDrawingContext::ColorOf(GetBackground(), nullptr)) context->FillRect(box, kBoxFace);
  CThemeControlBase::OnRender(context, box);
  context->DrawFrame(box, 1, kButtonBorder);
  int middle = Sat(box.top + int64_t{box.Height()} / 2);
  // The arrow is a bar 8 wide and 4 high. With the box ending at 100 it spans 84 to 92.
  CRect arrow(Sat(int64_t{box.right} - 16), Sat(int64_t{middle} - 2), Sat(int64_t{box.right} - 8),
              Sat(int64_t{middle} + 2));
  context->FillRect(arrow, enabled ? kButtonBorder : kDisabledText);
  TextLook look = TextLookOf(this);
  CRect text = ContentRect(box);
  text.DeflateRect(3, 0);
  // In a very narrow box the text area shrinks to width 0 and does not turn inside out.
  text.right = std::max<LONG>(text.left, Sat(int64_t{text.right} - 18));
  context->DrawText(GetItemText(m_Selected), text,
                    TextFormat(HorizontalAlignment_Left, VerticalAlignment_Center, false),
                    enabled ? look.color : kDisabledText, look.face, look.size, look.bold);
}

// ---- slider -----------------------------------------------------------------------------------

CThemeSlider::CThemeSlider() {
  m_Minimum = 0.0;
  m_Maximum = 100.0;
  m_Value = 0.0;
}

void CThemeSlider::SetValue(double value) {
  // Minimum may be larger than Maximum for a reversed slider, but std::clamp requires its lower
  // bound first.
  double low = std::min(GetMinimum(), GetMaximum());
  double high = std::max(GetMinimum(), GetMaximum());
  // NaN compares false with everything and would pass through the clamp, so it is ignored and the
  // old value stays.
  if (std::isnan(value)) return;
  CThemeSliderCore::SetValue(std::clamp(value, low, high));
  InvalidateVisual();
}

int CThemeSlider::ClickAt(CPoint point) {
  if (!IsEnabledInTree()) return 0;
  CRect track = ContentRect(GetLayoutRect());
  // A track without width gives no position, so the value stays, but the click is still raised.
  if (track.Width() > 0) {
    double fraction = (static_cast<double>(point.x) - track.left) / track.Width();
    fraction = std::clamp(fraction, 0.0, 1.0);
    // In halves, so a range such as -1e308 to 1e308 stays inside the double range (exact).
    double low = GetMinimum() / 2;
    // For a track with left 10 and width 200, a click at 60 gives the fraction 0.25. On a range of
    // 0 to 100 the value is 2 * (0 + 0.25 * 50) = 25; on a reversed range of 100 to 0 it is 75.
    SetValue(2 * (low + fraction * (GetMaximum() / 2 - low)));
  }
  RaiseClick(this);
  return 1;
}

CSize CThemeSlider::MeasureOverride(CSize available) {
  CSize wanted = CThemeControlBase::MeasureOverride(available);
  // A slider has no text to give it a size, so it asks for at least 40 x 16.
  return CSize(std::max<LONG>(wanted.cx, 40), std::max<LONG>(wanted.cy, 16));
}

void CThemeSlider::OnRender(CThemeDrawingContext* context, const CRect& box) {
  CThemeControlBase::OnRender(context, box);
  CRect area = ContentRect(box);
  int middle = Sat(area.top + int64_t{area.Height()} / 2);
  context->FillRect(
      CRect(area.left, Sat(int64_t{middle} - 1), area.right, Sat(int64_t{middle} + 1)),
      kButtonBorder);
  // In halves, so a range such as -1e308 to 1e308 stays inside the double range (exact).
  double span = GetMaximum() / 2 - GetMinimum() / 2;
  // When Minimum equals Maximum the thumb stays at the left end and no division by zero takes
  // place.
  double fraction = span != 0.0 ? (GetValue() / 2 - GetMinimum() / 2) / span : 0.0;
  // Value 25 of 0 to 100 on an area 200 wide gives x = left + 50, and the 6 pixel thumb runs from
  // left + 47 to left + 53. At either end half of it reaches past the area.
  int x = Sat(area.left + int64_t{ToInt(fraction * area.Width())});
  context->FillRect(CRect(Sat(int64_t{x} - 3), area.top, Sat(int64_t{x} + 3), area.bottom),
                    IsEnabledInTree() ? kAccent : kDisabledText);
}

}  // namespace theme_detail
