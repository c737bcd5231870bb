// The theme library's panels ("Grid", "StackPanel", "Border") and pop-up ("Popup"). Private to the
// theme library: others reach them through IThemePanel and IThemeControlPopup.
//
// Grid: RowDefinitions="24,*,Auto,2*" (or <Grid.RowDefinitions><RowDefinition Height="24"/>...),
// the same for ColumnDefinitions with Width; a number is pixels, "Auto" the largest wish of the
// single-row (single-column) children, "*" and "n*" share what is left by weight. Children take
// Grid.Row, Grid.Column, Grid.RowSpan and Grid.ColumnSpan (0, 0, 1, 1). No definitions: one cell.
// StackPanel: Orientation "Vertical" (the default) or "Horizontal"; each child gets what it wishes
// along the orientation and the whole panel across it.
#pragma once

#include <vector>

#include "frame/CDVRObject.h"
#include "platform/theme/IThemeControls.h"
#include "platform/theme/ThemeControlBase.h"

namespace theme_detail {

class CThemePanelCore : public CThemeControlBase, public virtual IThemePanel {
 public:
  int AddChild(IThemeElement* element, int index) override;
  int RemoveChild(IThemeElement* element) override;
};

struct GridLength {
  enum Kind { Pixel, Auto, Star };
  Kind kind = Star;
  double value = 1.0;
};

// "24", "Auto", "*", "2.5*"; false for anything else.
bool ParseGridLength(const CString& text, GridLength* out);
// A comma-separated list; false when one entry does not parse.
bool ParseGridLengths(const CString& text, std::vector<GridLength>* out);
// Pixel sizes of `lengths` within `total`, given each one's largest single-span wish.
std::vector<int> ResolveGridLengths(const std::vector<GridLength>& lengths,
                                    const std::vector<int>& wishes, int total);

class CThemeGrid : public CDVRObject<CThemeGrid, CThemePanelCore, 0>, public virtual IThemePanel {
 public:
  int OnReadPropertyItem(IDVRStream* node, const char* name) override;

  // Definitions set by code; an empty list is one row (one column) that takes everything.
  void SetRowDefinitions(const std::vector<GridLength>& rows);
  void SetColumnDefinitions(const std::vector<GridLength>& columns);

 protected:
  void LoadPropertyElement(IDVRStream* node) override;
  CSize MeasureOverride(CSize available) override;
  void ArrangeOverride(CRect content) override;

 private:
  struct Cell {
    IThemeElement* child;
    int row, column, rowSpan, columnSpan;
  };
  std::vector<Cell> Cells();

  std::vector<GridLength> m_Rows;
  std::vector<GridLength> m_Columns;
};

class CThemeStackPanel : public CDVRObject<CThemeStackPanel, CThemePanelCore, 0>,
                         public virtual IThemePanel {
 public:
  DVR_VALUE_PROPERTY(CThemeStackPanel, CString, Orientation)

 protected:
  CSize MeasureOverride(CSize available) override;
  void ArrangeOverride(CRect content) override;

 private:
  bool IsHorizontal();
};

class CThemeBorder : public CDVRObject<CThemeBorder, CThemePanelCore, 0>,
                     public virtual IThemePanel {};

class CThemePopup : public CDVRObject<CThemePopup, CThemeControlContentBase, 0>,
                    public virtual IThemeControlPopup {
 public:
  void SetIsOpen(int open) override;
  int GetIsOpen() override;
  void SetPlacementTarget(IThemeElement* target) override;
  IThemeElement* GetPlacementTarget() override;
  // "IsOpen" is read here.
  int OnReadPropertyItem(IDVRStream* node, const char* name) override;
  // The content is drawn by the render root, above everything else.
  void Render(CThemeDrawingContext* context) override;
  IThemeElement* HitTestElement(CPoint point) override;

  void RenderContent(CThemeDrawingContext* context);
  IThemeElement* HitTestContent(CPoint point);

 protected:
  CSize MeasureOverride(CSize available) override;
  void ArrangeOverride(CRect content) override;

 private:
  void Relayout();

  bool m_Open = false;
  IThemeElement* m_Target = nullptr;
  CPoint m_Anchor;
};

}  // namespace theme_detail
