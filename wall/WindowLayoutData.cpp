#include "wall/WindowLayoutData.h"

CWindowLayoutData::CWindowLayoutData() {}
CWindowLayoutData::~CWindowLayoutData() = default;

int CWindowLayoutData::Add(WindowLayoutInfo*) { return 0; }
int CWindowLayoutData::Remove(CString) { return 0; }
int CWindowLayoutData::GetCount() { return static_cast<int>(m_Layouts.size()); }
WindowLayoutInfo* CWindowLayoutData::GetAt(int) { return nullptr; }
WindowLayoutInfo* CWindowLayoutData::FindByName(CString) { return nullptr; }
int CWindowLayoutData::LoadDefault() { return Load(""); }
int CWindowLayoutData::Load(CString) { return 0; }
int CWindowLayoutData::Save(CString) { return 0; }
WindowLayoutInfo* CWindowLayoutData::FindByCount(int) { return nullptr; }
CString CWindowLayoutData::ResolvePath(const CString& path) { return path; }
void CWindowLayoutData::MakeBuiltIn() {}
