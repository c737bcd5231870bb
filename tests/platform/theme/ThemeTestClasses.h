// Themed classes of the test program, made by the theme library by class name from resource
// files ("TestWall", "TestUser", "TestWindowClass"), as the module's classes are. Each records what
// reached it.
#pragma once

#include <string>
#include <vector>

#include "binding/ThemeEvent.h"
#include "binding/ThemeJoins.h"
#include "platform/win/Wnd.h"

// Test fixtures share one log of "<element name>:<event name>" entries.
std::vector<std::string>& EventLog();

// Records an event under the owner's name and answers as told.
struct EventRecorder {
  int Record(IThemeElement* owner, IThemeEvent* event) {
    EventLog().push_back(std::string(owner->GetName().GetString()) + ":" +
                         event->GetName().GetString());
    return answer;
  }
  int answer = 0;
};

// A wall-like content control: a window of its own (set in the constructor, created under the
// hosting window in CreateElement), a brush property kept as a plain pointer, and itself as a
// handler of its own events.
class CTestWall : public CThemeControlContent<CTestWall, IThemeControlContent> {
 public:
  CTestWall();
  ~CTestWall() override;
  int CreateElement(IThemeElement* parent) override;
  int DestroyElement() override;
  int OnEvent(IThemeEvent* event) override { return recorder.Record(this, event); }

  DVR_VALUE_PROPERTY(CTestWall, IThemeBrush*, ColorBk)

  CWnd wnd;
  EventRecorder recorder;
  int created = 0;
  static inline int s_Live = 0;
};

class CTestUser : public CThemeControlUserImp<CTestUser> {
 public:
  CTestUser() { ++s_Live; }
  ~CTestUser() override { --s_Live; }
  int CreateElement(IThemeElement* parent) override {
    ++created;
    return CThemeControlUserBase::CreateElement(parent);
  }
  int OnEvent(IThemeEvent* event) override { return recorder.Record(this, event); }

  EventRecorder recorder;
  int created = 0;
  static inline int s_Live = 0;
};

// Runs out of memory where its node's "ThrowIn" says: "LoadConfig" (after the base has read the
// node) or "CreateElement" (after the base has created the children), as a class of the module
// could.
class CThrowingElement : public CThemeControlContent<CThrowingElement, IThemeControlContent> {
 public:
  int LoadConfig(IDVRStream* stream) override;
  int CreateElement(IThemeElement* parent) override;

 private:
  bool m_ThrowOnCreate = false;
};

class CTestWindowClass : public CThemeWindow<CTestWindowClass, IThemeWindow> {
 public:
  int OnEvent(IThemeEvent* event) override {
    int base = CThemeWindowBase::OnEvent(event);
    return recorder.Record(this, event) | base;
  }
  EventRecorder recorder;
};

// A handler that is no element.
struct CTestHandler : public IThemeEventHander {
  explicit CTestHandler(const char* label, int answer = 0) : m_Label(label), m_Answer(answer) {}
  int OnEvent(IThemeEvent* event) override {
    EventLog().push_back(m_Label + ":" + event->GetName().GetString());
    return m_Answer;
  }
  std::string m_Label;
  int m_Answer;
};

// An event that counts how many of its kind are alive.
class CCountedEvent : public IThemeEvent {
 public:
  explicit CCountedEvent(const char* name) {
    SetName(name);
    ++s_Live;
  }
  ~CCountedEvent() override { --s_Live; }
  static inline int s_Live = 0;
};
