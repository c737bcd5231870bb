/*
 * Works out the program and configuration folders and layers the user INI file over the main one.
 * Everything hangs on SetConfigFolder, which derives the folder and points both files into it;
 * reads then ask the user file first, and writes make the folder before touching the user file.
 */
#include "platform/shareddata/DataEnvironment.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/shareddata/detail/Text.h"

namespace {

constexpr char kMainIni[] = "Config.ini";
constexpr char kUserIni[] = "ConfigUser.ini";

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string ExecutableFolder() {
  char path[4096];
  // readlink adds no terminator, so one byte is held back for it.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n <= 0) return "./";
  path[n] = '\0';
  std::string full(path);
  // "/opt/app/host" is cut at index 8 to "/opt/app" and becomes "/opt/app/".
  return WithSlash(full.substr(0, full.rfind('/')));
}

std::string DefaultConfigFolder(const std::string& exeFolder) {
  const char* fromEnv = getenv("NUV_CONFIG_DIR");
  if (fromEnv && *fromEnv) return WithSlash(nuvdata::detail::NativePath(fromEnv));
  return exeFolder + "config/";
}

// The user file's folder is made on the first write; a failure shows as the write's failure.
void MakeFolder(const CString& folder) {
  // The error_code overload does not throw for file-system errors, but allocation still can; the
  // catch keeps that from the caller.
  try {
    std::error_code ignored;
    std::filesystem::create_directories(folder.GetString(), ignored);
  } catch (...) {
  }
}

}  // namespace

CDataEnvironment::CDataEnvironment() {
  // Must come before SetConfigFolder, whose default folder is built from it.
  m_PathExe = ExecutableFolder().c_str();
  SetConfigFolder(nullptr);
}

CDataEnvironment::~CDataEnvironment() = default;

CDataEnvironment* CDataEnvironment::GetData() {
  static CDataEnvironment* environment = new CDataEnvironment;
  return environment;
}

int CDataEnvironment::SetConfigFolder(const char* path) {
  std::string folder = nuvdata::detail::NativePath(path);
  folder = folder.empty() ? DefaultConfigFolder(m_PathExe.GetString()) : WithSlash(folder);
  m_PathConfigMain = folder.c_str();
  m_IniMain.SetPathName((folder + kMainIni).c_str());
  m_IniUser.SetPathName((folder + kUserIni).c_str());
  return 1;
}

CString CDataEnvironment::GetIniData(const char* section, const char* key,
                                     const char* defaultValue) const {
  // Presence decides, not the value read, so a user value equal to the caller's default still
  // overrides the main file.
  if (m_IniUser.HasData(section, key)) return m_IniUser.GetDataString(section, key);
  return m_IniMain.GetDataString(section, key, defaultValue);
}

int CDataEnvironment::GetIniData(const char* section, const char* key, int defaultValue) const {
  if (m_IniUser.HasData(section, key)) return m_IniUser.GetDataInt(section, key, defaultValue);
  return m_IniMain.GetDataInt(section, key, defaultValue);
}

int CDataEnvironment::SetIniDataUser(const char* section, const char* key, const char* value) {
  MakeFolder(m_PathConfigMain);
  return m_IniUser.SetData(section, key, value);
}

int CDataEnvironment::SetIniDataUser(const char* section, const char* key, int value) {
  MakeFolder(m_PathConfigMain);
  return m_IniUser.SetData(section, key, value);
}
