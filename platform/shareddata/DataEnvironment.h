// The process's environment: its folders and its settings.
//
//   CDataEnvironment* env = CDataEnvironment::GetData();        // the one of the process
//   CString marbix = env->GetPathConfigMain() + "marbix\\";     // folder ends with "/"
//   int count = env->GetIniData("LiveView", "VideoLayoutCount", 4);
//   CString screens = env->GetIniData("LiveView", "Screen", "");
//   env->SetIniDataUser("LiveView", "VideoRatioW", 16);          // the user's choice, kept
//
// Settings live in two INI files of the configuration folder: "Config.ini", the main settings
// as installed, and "ConfigUser.ini", the values the user changed. A key in the user file
// overrides the same key of the main file; writes go to the user file only, so the main file is
// never changed by the program.
//
// The configuration folder is, in this order: the one given to SetConfigFolder; the
// environment variable NUV_CONFIG_DIR; the folder "config" beside the executable.
//
// Not locked: the user-interface thread reads and writes the settings.
#pragma once

#include "platform/shareddata/DataExport.h"
#include "platform/shareddata/FIniFile.h"
#include "platform/win/CString.h"

class NUVDATA_API CDataEnvironment {
 public:
  // An environment on the default configuration folder, with its files read.
  CDataEnvironment();
  CDataEnvironment(const CDataEnvironment& other)
      : m_PathExe(other.m_PathExe),
        m_PathConfigMain(other.m_PathConfigMain),
        m_IniMain(other.m_IniMain),
        m_IniUser(other.m_IniUser),
        m_IsProgramExit(other.m_IsProgramExit) {}
  CDataEnvironment& operator=(const CDataEnvironment& other) {
    if (this != &other) {
      m_PathExe = other.m_PathExe;
      m_PathConfigMain = other.m_PathConfigMain;
      m_IniMain = other.m_IniMain;
      m_IniUser = other.m_IniUser;
      m_IsProgramExit = other.m_IsProgramExit;
    }
    return *this;
  }
  ~CDataEnvironment();

  // The process-wide environment, made at the first call and never destroyed (exit handlers of
  // other libraries may still read it). Never null.
  static CDataEnvironment* GetData();

  // Folder of the running executable, ending with "/".
  CString GetPathExe() const { return m_PathExe; }
  // The configuration folder, ending with "/".
  CString GetPathConfigMain() const { return m_PathConfigMain; }

  // Makes `path` the configuration folder and reads its two files again. Null or empty goes
  // back to the default folder. The folder need not exist: it is made by the first user write.
  // Returns 1.
  int SetConfigFolder(const char* path);

  // The key's text: the user file's value, else the main file's, else `defaultValue` (null
  // reads as "").
  CString GetIniData(const char* section, const char* key, const char* defaultValue) const;
  // The same read as a decimal integer (CFIniFile::GetDataInt).
  int GetIniData(const char* section, const char* key, int defaultValue) const;
  // Writes the user's value to the user file. 1 when written; 0 when the folder or the file
  // cannot be written or a name is refused (CFIniFile::SetData), and nothing changes then.
  int SetIniDataUser(const char* section, const char* key, const char* value);
  int SetIniDataUser(const char* section, const char* key, int value);

  // The secret key of that name: 32 random bytes kept in "<name>.key" in the configuration
  // folder, made on first use when `create` is nonzero (folder 0700, file 0600, put in place in
  // one step, so two first uses end with one key). 1 with the key in `key`; 0 when there is none,
  // the name holds anything but letters, digits, '_', '-' and '.', or the file is not a regular
  // file of exactly 32 bytes owned by this user without group or other permissions (such a file
  // is traced and never replaced). No trace holds key bytes. Any thread.
  int GetSecretKey(const char* name, unsigned char key[32], int create) const;

  // Set by the host while the program shuts down; 0 until then.
  int GetIsProgramExit() const { return m_IsProgramExit; }
  void SetIsProgramExit(int exiting) { m_IsProgramExit = exiting; }

 private:
  CString m_PathExe;
  CString m_PathConfigMain;
  CFIniFile m_IniMain;
  CFIniFile m_IniUser;
  int m_IsProgramExit = 0;
};
