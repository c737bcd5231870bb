#include "wall/OleVideoDropTarget.h"

#include "wall/IVideoDropOwner.h"
#include "wall/IVideoView.h"
#include "wall/VideoWallPayload.h"

COleVideoDropTarget::COleVideoDropTarget() : m_pOwner(nullptr) {}

COleVideoDropTarget::~COleVideoDropTarget() = default;

int COleVideoDropTarget::SetOwner(IVideoView* owner) {
  m_pOwner = owner;
  return 1;
}

IVideoDropOwner* COleVideoDropTarget::DropOwner() const {
  return m_pOwner ? dynamic_cast<IVideoDropOwner*>(m_pOwner) : nullptr;
}

DROPEFFECT COleVideoDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD keyState, CPoint) {
  // Without an owner the drag must not reach the wall.
  if (!DropOwner()) return DROPEFFECT_NONE;
  return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

DROPEFFECT COleVideoDropTarget::OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint) {
  IVideoDropOwner* owner = DropOwner();
  if (!owner || !data) return DROPEFFECT_NONE;
  // Every block read is freed: one comes with each move of the mouse.
  if (ClassifyPayload(ReadPayloadText(data->GetGlobalData(CF_TEXT))) == EDropPayload_None)
    return DROPEFFECT_NONE;
  owner->OnDragOver();
  return DROPEFFECT_MOVE;
}

void COleVideoDropTarget::OnDragLeave(CWnd* wnd) {
  if (IVideoDropOwner* owner = DropOwner()) owner->OnDragLeave();
  COleDropTarget::OnDragLeave(wnd);
}

BOOL COleVideoDropTarget::OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint) {
  IVideoDropOwner* owner = DropOwner();
  HGLOBAL block = data ? data->GetGlobalData(CF_TEXT) : nullptr;
  // A bounded copy of the text; the block is freed with the read.
  CString text = ReadPayloadText(block);
  if (owner && !text.IsEmpty()) owner->OnDrop(text.GetString());
  // The drop reports success to the source whatever the owner did with it.
  return TRUE;
}
