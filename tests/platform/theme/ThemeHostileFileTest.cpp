// Resource files as a hostile user would write them: whatever a file holds, its load ends with
// errors that name the place, builds a bounded tree, leaves what was loaded before alone, lays out
// and paints within the int range, and reads only regular files inside the resources folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/theme/IThemeControls.h"
#include "platform/theme/ThemeTestHooks.h"
#include "tests/platform/shareddata/TempFolder.h"
#include "tests/platform/theme/ThemeTestFixture.h"

namespace {

using shareddata_test::TempFolder;
using shareddata_test::WriteFile;

// Writes small markup files into a temporary folder, points the resource manager at it, loads them
// and checks both the tree that comes out and the errors recorded. UseFolder prepares the files,
// Load or InstanceThemeWindow builds from them, and Errors and ErrorsContaining read back what
// went wrong. The theme manager, the resource manager and the element budget outlive a single
// test, and the error list grows from load to load. A test that counts errors therefore starts
// from a cleared list, and a changed budget has to be put back.
typedef std::vector<std::pair<std::string, std::string>> Files;

// googletest makes a new fixture object for every test, so every test gets a new m_Folder and does
// not find the files of another.
class HostileFiles : public ThemeFixture {
 protected:
  void TearDown() override {
    // A failed ASSERT leaves the test body at once and skips the reset written there. Without this
    // line a budget of 300 could then cut short the loads of later tests.
    theme_test::SetElementBudget(0);
    ThemeFixture::TearDown();
  }

  // A resources folder of this test's own holding `files` ("Theme.xaml" among them gives the
  // global resources).
  void UseFolder(const Files& files) {
    // The files are on disk before the path is set, so Theme.xaml is there whenever the manager
    // comes to look for it.
    for (const auto& file : files) WriteFile(m_Folder.File(file.first), file.second);
    CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath(m_Folder.Path().c_str());
    // Drops whatever was recorded up to this point, so a test counts from its own first load.
    CThemeManager::GetThemeManger()->ClearLastError();
  }

  // Every error recorded since the last clear, one per line.
  static std::string Errors() {
    CThemeManager* theme = CThemeManager::GetThemeManger();
    std::string all;
    // The count goes on past the errors that are kept, and an index beyond those gives an empty
    // text. After more than 100 errors the result therefore ends in blank lines.
    for (int i = 0; i < theme->GetLoadErrorCount(); ++i)
      all += std::string(theme->GetLoadError(i).GetString()) + "\n";
    return all;
  }

  // Counts errors, not occurrences: an error that holds `part` twice adds one. Errors past those
  // kept read as empty texts and are missed, so this suits tests with few errors.
  static int ErrorsContaining(const std::string& part) {
    CThemeManager* theme = CThemeManager::GetThemeManger();
    int count = 0;
    for (int i = 0; i < theme->GetLoadErrorCount(); ++i)
      if (std::string(theme->GetLoadError(i).GetString()).find(part) != std::string::npos) ++count;
    return count;
  }

  // A member rather than a local of UseFolder, so the files are still there while TearDown runs.
  TempFolder m_Folder;
};

// The element and everything below it.
int CountElements(IThemeElement* element) {
  // Starts at one for the element itself, so a leaf gives 1 and a button whose template is a panel
  // with two buttons gives 4. The element must not be null.
  int count = 1;
  for (int i = 0; i < element->GetChildElementCount(); ++i)
    count += CountElements(element->GetChildElement(i));
  return count;
}

// Visits a parent before its children, in child order. The child count is read again on every
// step, so `visit` should leave the tree as it is.
void ForEachElement(IThemeElement* element, const std::function<void(IThemeElement*)>& visit) {
  visit(element);
  for (int i = 0; i < element->GetChildElementCount(); ++i)
    ForEachElement(element->GetChildElement(i), visit);
}

// ---- templates and files that use others --------------------------------------------------------

TEST_F(HostileFiles, ATemplateIsNeverInstantiatedInsideItsOwnInstantiation) {
  // Twice names itself directly, and does so two times; Ping and Pong name each other, so the
  // repetition shows only one template further down. Both would go on without end if every
  // reference were followed.
  UseFolder({{"Theme.xaml",
              "<Resources>\n"
              "  <ControlTemplate x:Key=\"Twice\" TargetType=\"Button\">\n"
              "    <StackPanel>\n"
              "      <Button Template=\"{StaticResource Twice}\"/>\n"
              "      <Button Template=\"{StaticResource Twice}\"/>\n"
              "    </StackPanel>\n"
              "  </ControlTemplate>\n"
              "  <ControlTemplate x:Key=\"Ping\" TargetType=\"Button\">\n"
              "    <Border><Button Template=\"{StaticResource Pong}\"/></Border>\n"
              "  </ControlTemplate>\n"
              "  <ControlTemplate x:Key=\"Pong\" TargetType=\"Button\">\n"
              "    <Border><Button Template=\"{StaticResource Ping}\"/></Border>\n"
              "  </ControlTemplate>\n"
              "</Resources>\n"},
             {"Twice.xaml", "<Button Template=\"{StaticResource Twice}\"/>"},
             {"Ping.xaml", "<Button Template=\"{StaticResource Ping}\"/>"}});
  const struct {
    const char* file;
    int elements;       // the button, and its template's tree once
    const char* where;  // the tree that was not instantiated again
    int refusals;
  } cases[] = {
      {"Twice.xaml", 4, "Theme.xaml:3: a template is used inside its own instantiation", 2},
      {"Ping.xaml", 5, "Theme.xaml:9: a template is used inside its own instantiation", 1},
  };
  for (const auto& c : cases) {
    // The list adds up over loads, so without this the second case would also hold the refusals of
    // the first.
    CThemeManager::GetThemeManger()->ClearLastError();
    Owned<IThemeElement> root = Load(c.file);
    ASSERT_TRUE(root) << c.file << ": " << Errors();
    EXPECT_EQ(CountElements(root.get()), c.elements) << c.file;
    EXPECT_EQ(ErrorsContaining(c.where), c.refusals) << c.file << ": " << Errors();
  }
}

// Fourteen levels that each use the next twice: 32767 elements, were they all built.
Files DoublingConfigSources() {
  // A control with a ConfigSource becomes the root of the file it names and is not counted again.
  // Level n thus has 2^n controls, and levels 0 to 14 sum to 2^15 - 1 = 32767.
  Files files;
  for (int level = 0; level < 14; ++level) {
    std::string next = "F" + std::to_string(level + 1) + ".xaml";
    files.push_back({"F" + std::to_string(level) + ".xaml",
                     "<UserControl><UserControl ConfigSource=\"" + next +
                         "\"/><UserControl ConfigSource=\"" + next + "\"/></UserControl>"});
  }
  // Ends the chain with a file that uses no other. It also serves as the one-element tree the test
  // loads beforehand.
  files.push_back({"F14.xaml", "<UserControl/>"});
  return files;
}

// The same doubling through templates. No template is used inside itself, so the rule against
// repeated instantiation does not stop it and the budget has to. Built in full it would be 32767
// buttons, 16383 panels and 16384 borders, 65534 elements.
Files DoublingTemplates() {
  std::string theme = "<Resources>";
  for (int level = 0; level < 14; ++level) {
    std::string next = "{StaticResource T" + std::to_string(level + 1) + "}";
    theme += "<ControlTemplate x:Key=\"T" + std::to_string(level) + "\"><StackPanel>" +
             "<Button Template=\"" + next + "\"/><Button Template=\"" + next + "\"/>" +
             "</StackPanel></ControlTemplate>";
  }
  theme += "<ControlTemplate x:Key=\"T14\"><Border/></ControlTemplate></Resources>";
  // Both sources name their start F0.xaml and their single-element file F14.xaml, so one loop can
  // run either.
  return {{"Theme.xaml", theme},
          {"F0.xaml", "<Button Template=\"{StaticResource T0}\"/>"},
          {"F14.xaml", "<Border/>"}};
}

TEST_F(HostileFiles, TreesThatDoubleAtEveryLevelStopAtTheElementBudgetOfTheLoad) {
  const struct {
    const char* what;
    Files files;
  } cases[] = {
      {"files that use the next twice", DoublingConfigSources()},
      {"templates that use the next twice", DoublingTemplates()},
  };
  for (const auto& c : cases) {
    UseFolder(c.files);
    // Loaded before the budget is lowered and kept to the end of the case, to show that the
    // cut-off loads do not touch a tree that already exists.
    Owned<IThemeElement> before = Load("F14.xaml");
    theme_test::SetElementBudget(300);
    Owned<IThemeElement> first = Load("F0.xaml");
    ASSERT_TRUE(first) << c.what << ": " << Errors();
    int built = CountElements(first.get());
    // The lower bound shows that the load goes on building until the budget is nearly used,
    // instead of dropping the whole tree once it proves too large.
    EXPECT_GT(built, 250) << c.what;
    EXPECT_LE(built, 301) << c.what << ": the root and what the budget allows";
    // Checked before the second load, which records an error of its own. One error, although many
    // elements are left out, keeps the list readable.
    EXPECT_EQ(ErrorsContaining("the load builds more than 300 elements; the rest is not built"), 1)
        << c.what << ": one error for the load\n"
        << Errors();
    // Were the budget carried over from the first load, little or nothing would be left for this
    // one and the counts would differ.
    Owned<IThemeElement> second = Load("F0.xaml");
    ASSERT_TRUE(second) << c.what;
    EXPECT_EQ(CountElements(second.get()), built) << c.what << ": each load has its own budget";
    EXPECT_EQ(CountElements(first.get()), built) << c.what << ": the first tree is whole";
    ASSERT_TRUE(before) << c.what;
    EXPECT_EQ(CountElements(before.get()), 1) << c.what << ": what was loaded before stays";
    // The next case loads its own F14.xaml before setting a budget, and that load is meant to run
    // without the limit of 300.
    theme_test::SetElementBudget(0);
  }
}

TEST_F(HostileFiles, AnExceptionWhileBuildingIsAnErrorAndWhatIsAroundItIsBuilt) {
  // ThrowIn names the step that throws. The throwing element stands between two borders, so the
  // test can tell whether building goes on after it as well as whether the part before it is kept.
  UseFolder({{"Child.xaml",
              "<StackPanel>\n"
              "  <Border Name=\"Before\"/>\n"
              "  <ThrowingElement ThrowIn=\"LoadConfig\"/>\n"
              "  <Border Name=\"After\"/>\n"
              "</StackPanel>"},
             {"Root.xaml", "<ThrowingElement ThrowIn=\"LoadConfig\"/>"},
             {"Created.xaml", "<ThrowingElement ThrowIn=\"CreateElement\"/>"},
             {"Window.xaml",
              "<Window Width=\"200\" Height=\"100\"><StackPanel>\n"
              "  <ThrowingElement ThrowIn=\"CreateElement\"/>\n"
              "  <TextBlock Name=\"Shown\" Text=\"still here\"/>\n"
              "</StackPanel></Window>"}});
  Owned<IThemeElement> child;
  // The assignment sits inside the macro so that an exception escaping from Load fails the test
  // with a message and does not end it.
  EXPECT_NO_THROW(child = Load("Child.xaml"));
  ASSERT_TRUE(child) << Errors();
  EXPECT_NE(child->FindElement("Before"), nullptr);
  // After follows the throwing element in the file, so finding it proves that the loop over the
  // siblings was not broken off.
  EXPECT_NE(child->FindElement("After"), nullptr);
  EXPECT_EQ(ErrorsContaining("Child.xaml:3: out of memory; building the element stopped"), 1)
      << Errors();

  for (const char* file : {"Root.xaml", "Created.xaml"}) {
    CThemeManager::GetThemeManger()->ClearLastError();
    EXPECT_NO_THROW(EXPECT_FALSE(Load(file)) << file);
    EXPECT_EQ(ErrorsContaining(std::string(file) + ":1: out of memory"), 1) << Errors();
  }

  // Cleared before the window is made, so the single error expected below may come from making the
  // window or from showing it.
  CThemeManager::GetThemeManger()->ClearLastError();
  Owned<IThemeWindow> window(CThemeManager::GetThemeManger()->InstanceThemeWindow("Window.xaml"));
  ASSERT_TRUE(window);
  EXPECT_NO_THROW(window->Show());
  EXPECT_EQ(ErrorsContaining("Window.xaml:0: out of memory"), 1) << Errors();
  EXPECT_NE(window->FindElement("Shown"), nullptr) << "what was built stays";
  window->Close();
}

// ---- layout arithmetic --------------------------------------------------------------------------

TEST_F(HostileFiles, NumbersAtTheEndsOfTheirRangeLayOutAndPaintWithinTheIntRange) {
  // Each text makes some step of the arithmetic leave its type. Negating -2147483648 does not fit
  // an int, nor do two margins of 2147483647 added up, nor two stacked heights of that size
  // (4294967294). A length of 1e300 does not convert to int, two star weights of 1e308 sum to
  // infinity in a double, and so does the slider range 1e308 - (-1e308). The second slider has its
  // minimum above its maximum, and the last panel puts such paddings on controls that lay out
  // their own content.
  const char* const contents[] = {
      "<Border Margin=\"-2147483648\"><Border Background=\"Red\"/></Border>",
      "<Border Margin=\"2147483647\" Background=\"Red\"/>",
      "<Border Margin=\"-2147483648,2147483647,-2147483648,2147483647\"/>",
      "<Border Width=\"2147483647\" Height=\"2147483647\" Margin=\"2147483647\" "
      "HorizontalAlignment=\"Center\" VerticalAlignment=\"Bottom\"/>",
      "<Border MinWidth=\"2147483647\" MinHeight=\"2147483647\" Margin=\"-2147483648\" "
      "HorizontalAlignment=\"Right\"/>",
      "<Border BorderThickness=\"2147483647\" Padding=\"2147483647\" Background=\"Red\" "
      "BorderBrush=\"Blue\"><TextBlock Text=\"x\"/></Border>",
      "<Border BorderThickness=\"-2147483648\" Padding=\"-2147483648\" BorderBrush=\"Blue\">"
      "<TextBlock Text=\"x\"/></Border>",
      "<Grid RowDefinitions=\"1e300,*\" ColumnDefinitions=\"1e300,1e300,*\"><Border/>"
      "<Border Name=\"Star\" Grid.Row=\"1\" Grid.Column=\"2\"/></Grid>",
      "<Grid RowDefinitions=\"*,1e308*,1e308*\" ColumnDefinitions=\"Auto,2147483647\">"
      "<Border Grid.Row=\"2\" Width=\"2147483647\"/><Border Grid.Column=\"1\"/></Grid>",
      "<StackPanel><Border Height=\"2147483647\"/><Border Height=\"2147483647\"/>"
      "<Border Margin=\"-2147483648\"/></StackPanel>",
      "<StackPanel Orientation=\"Horizontal\"><Border Width=\"2147483647\"/>"
      "<Border Width=\"2147483647\"/><Border Margin=\"2147483647\"/></StackPanel>",
      "<Slider Minimum=\"-1e308\" Maximum=\"1e308\" Value=\"1e308\"/>",
      "<Slider Minimum=\"1e308\" Maximum=\"-1e308\" Margin=\"-2147483648\"/>",
      "<StackPanel><CheckBox Margin=\"-2147483648\" Content=\"x\"/>"
      "<RadioButton Padding=\"2147483647\" Content=\"x\"/><MenuItem Padding=\"2147483647\"/>"
      "<ComboBox Items=\"a,b\" Padding=\"2147483647\"/><Button Padding=\"-2147483648\" "
      "Content=\"x\"/><TextBox Padding=\"2147483647\"/></StackPanel>",
  };
  // The same window goes through all sizes in this order, so layout also has to shrink to nothing
  // and grow again over earlier results. 0x300 is empty in one direction only.
  const CSize sizes[] = {CSize(640, 480), CSize(0, 0), CSize(1, 1), CSize(0, 300),
                         CSize(3000, 2000)};
  int index = 0;
  Files files;
  for (const char* content : contents)
    files.push_back({"Case" + std::to_string(index++) + ".xaml", content});
  UseFolder(files);
  // The pair holds the file name to load and the markup itself, which the failure messages print
  // so that the case can be recognised.
  for (const auto& file : files) {
    Owned<IThemeWindow> window(CThemeManager::GetThemeManger()->InstanceThemeWindow("Window"));
    ASSERT_TRUE(window);
    // The content is loaded separately and put into a plain window, so its markup needs no Window
    // element and the size stays in the hands of the loop below.
    IThemeElement* content =
        CThemeManager::GetThemeManger()->InstanceElement(file.first.c_str(), window.get());
    ASSERT_NE(content, nullptr) << file.first << ": " << Errors();
    dynamic_cast<CThemeElementBase*>(window.get())->AddLogicalChild(content, -1);
    // Gives up the reference from InstanceElement. From here on the window keeps the content
    // alive, which is why it must be added first.
    dynamic_cast<IDVRObject*>(content)->Release();
    for (const CSize& size : sizes) {
      window->SetWidth(size.cx);
      window->SetHeight(size.cy);
      window->Show();
      window->UpdateLayout();
      // Painting is driven by messages, so without pumping here the sizes would be laid out but
      // not painted.
      winplat::test::PumpMessages();
      // Starts at the window, so its own rectangle and any elements the controls build for
      // themselves are checked too.
      ForEachElement(window.get(), [&](IThemeElement* e) {
        CRect r = e->GetLayoutRect();
        // A wrapped edge shows up as a reversed rectangle: left 10 plus width 2147483647 would
        // wrap to right -2147483639, which is less than left.
        EXPECT_TRUE(r.right >= r.left && r.bottom >= r.top)
            << file.second << " at " << size.cx << "x" << size.cy << ": " << e->GetName() << " ("
            << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
      });
      // Only the grid case names an element Star; the others get null and skip this. Its row and
      // column share what the 1e300 lengths leave over, which is nothing, so it must be empty and
      // not negative.
      if (IThemeElement* star = window->FindElement("Star")) {
        EXPECT_EQ(star->GetLayoutRect().Width(), 0) << "the rows before take all there is";
        EXPECT_EQ(star->GetLayoutRect().Height(), 0);
      }
    }
    window->Close();
    // Lets the messages that closing leaves behind run while the window object still exists.
    winplat::test::PumpMessages();
  }
}

TEST_F(HostileFiles, WindowsPlacedAtTheEndsOfTheRangeShowAndMove) {
  // Manual would have its right edge at 2147483647 + 2147483647, Centred has to be placed from a
  // width far larger than a screen, and Empty has no area to paint on.
  UseFolder({{"Manual.xaml",
              "<Window WindowStartupLocation=\"Manual\" Left=\"2147483647\" Top=\"-2147483648\" "
              "Width=\"2147483647\" Height=\"2147483647\"/>"},
             {"Centred.xaml", "<Window Width=\"2147483647\" Height=\"2147483647\"/>"},
             {"Empty.xaml", "<Window Width=\"0\" Height=\"0\" Background=\"Red\"/>"}});
  for (const char* file : {"Manual.xaml", "Centred.xaml", "Empty.xaml"}) {
    Owned<IThemeWindow> window(CThemeManager::GetThemeManger()->InstanceThemeWindow(file));
    ASSERT_TRUE(window) << file;
    window->Show();
    winplat::test::PumpMessages();
    HWND hwnd = dynamic_cast<CThemeWindowBase*>(window.get())->GetSafeHwnd();
    // An assertion, because the calls below need a real window; a size out of range must not keep
    // it from being created.
    ASSERT_TRUE(::IsWindow(hwnd)) << file;
    RECT placed;
    ::GetWindowRect(hwnd, &placed);
    // The system's own rectangle is read here, not the layout one, so the position and size handed
    // to the window are covered as well.
    EXPECT_TRUE(placed.right >= placed.left && placed.bottom >= placed.top) << file;
    // From an empty size and back: the window's surface grows from nothing.
    window->SetWidth(120);
    window->SetHeight(80);
    window->UpdateLayout();
    winplat::test::PumpMessages();
    // Only the width goes to zero. The height stays 80, so the surface is empty although one side
    // is not.
    window->SetWidth(0);
    window->UpdateLayout();
    winplat::test::PumpMessages();
    window->Close();
    winplat::test::PumpMessages();
  }
}

// ---- what may be opened -------------------------------------------------------------------------

TEST_F(HostileFiles, OnlyRegularFilesAreReadAndAnythingElseIsRefusedAtOnce) {
  UseFolder(
      {{"Host.xaml", "<UserControl><UserControl ConfigSource=\"Pipe.xaml\"/></UserControl>"}});
  // Opening a FIFO for reading normally waits until someone opens it for writing. Nobody does
  // here, so a load that opened it first and asked for its type later would hang the test.
  ASSERT_EQ(::mkfifo(m_Folder.File("Pipe.xaml").c_str(), 0600), 0);
  // A directory with the extension of a resource file, so the name alone does not give it away.
  std::filesystem::create_directory(m_Folder.Path() / "Folder.xaml");
  for (const char* name : {"Pipe.xaml", "Folder.xaml"}) {
    CThemeManager::GetThemeManger()->ClearLastError();
    EXPECT_FALSE(Load(name)) << name;
    EXPECT_EQ(LastError(), std::string(name) + ":0: not a regular file");
    // Windows are loaded through another call, which has to refuse the same names.
    EXPECT_EQ(CThemeManager::GetThemeManger()->InstanceThemeWindow(name), nullptr);
  }
  CThemeManager::GetThemeManger()->ClearLastError();
  // The inner control reaches the FIFO through ConfigSource, a second way to open a file. The
  // outer load must come back, with one error for the inner file.
  Owned<IThemeElement> host = Load("Host.xaml");
  ASSERT_TRUE(host) << "a control whose file is a FIFO is built without it";
  EXPECT_EQ(ErrorsContaining("Pipe.xaml:0: not a regular file"), 1) << Errors();
}

TEST_F(HostileFiles, SymbolicLinksThatLeadOutOfTheFolderAreRefusedBeforeAnythingIsRead) {
  // A second folder beside the resources folder, so everything in it is out of bounds for the
  // loads below.
  TempFolder outside;
  std::filesystem::create_directory(outside.Path() / "Private");
  // Read as a resource file, this would tell its line count in the error.
  WriteFile(outside.File("Secret.xaml"), "one\ntwo\nthree <");
  // The same broken text behind a directory link, where the last part of the name is an ordinary
  // file and the link is in the middle of the path.
  WriteFile(outside.File("Private/Secret.xaml"), "one\ntwo\nthree <");
  UseFolder({{"Real.xaml", "<Border Name=\"Real\"/>"}});
  std::filesystem::create_directory(m_Folder.Path() / "sub");
  WriteFile(m_Folder.File("sub/Real.xaml"), "<Border Name=\"Deeper\"/>");
  namespace fs = std::filesystem;
  fs::create_symlink(outside.File("Secret.xaml"), m_Folder.File("Secret.xaml"));
  fs::create_directory_symlink(outside.Path() / "Private", m_Folder.Path() / "Out");
  // The target does not exist. The expected error is the same as for an existing one, so the
  // answer does not tell which files are there.
  fs::create_symlink(outside.File("Nothing.xaml"), m_Folder.File("Dangling.xaml"));
  // A relative target, which is resolved from the folder that holds the link and so stays inside.
  fs::create_symlink("Real.xaml", m_Folder.File("Alias.xaml"));
  fs::create_directory_symlink(m_Folder.Path() / "sub", m_Folder.Path() / "Inner");
  const struct {
    const char* name;
    const char* builds;  // the element's name, or null when refused
  } cases[] = {
      {"Secret.xaml", nullptr},      {"Out/Secret.xaml", nullptr},
      {"Out/Nothing.xaml", nullptr}, {"Dangling.xaml", nullptr},
      {"Out/../Real.xaml", nullptr}, {"Alias.xaml", "Real"},
      {"Inner/Real.xaml", "Deeper"}, {"./Inner//Real.xaml", "Deeper"},
  };
  CThemeResourceMgr* mgr = CThemeResourceMgr::GetThemeResourceMgr();
  for (const auto& c : cases) {
    CThemeManager::GetThemeManger()->ClearLastError();
    Owned<IThemeElement> root = Load(c.name);
    CString path;
    if (c.builds) {
      ASSERT_TRUE(root) << c.name << ": " << Errors();
      EXPECT_STREQ(root->GetName().GetString(), c.builds);
      // ResolvePath has to give the same verdict as the load, so callers that only ask for a path
      // get no other rule.
      EXPECT_EQ(mgr->ResolvePath(c.name, &path), 1) << c.name;
    } else {
      EXPECT_FALSE(root) << c.name;
      EXPECT_EQ(Errors(), std::string(c.name) + ":0: not a name inside the resources folder\n")
          << "nothing of the file is told";
      EXPECT_EQ(mgr->ResolvePath(c.name, &path), 0) << c.name;
    }
  }
  // The folder itself may be reached through a link.
  fs::create_directory_symlink(m_Folder.Path(), outside.Path() / "Linked");
  // The check has to compare real locations on both sides; against the path as written here, even
  // Real.xaml would seem to lie outside.
  mgr->SetResourcesPath((outside.Path() / "Linked").c_str());
  EXPECT_TRUE(Load("Real.xaml")) << Errors();
  EXPECT_FALSE(Load("Secret.xaml"));
}

// ---- errors -------------------------------------------------------------------------------------

TEST_F(HostileFiles, EveryErrorOfALoadIsKeptInOrderUpToALimit) {
  std::string many = "<StackPanel>";
  for (int i = 0; i < 150; ++i) many += "\n<Missing" + std::to_string(i) + "/>";
  many += "</StackPanel>";
  UseFolder({{"Three.xaml",
              "<StackPanel>\n"
              "  <NoSuchClass/>\n"
              "  <Grid RowDefinitions=\"x\"/>\n"
              "  <UserControl ConfigSource=\"Self.xaml\"/>\n"
              "</StackPanel>"},
             {"Self.xaml", "<UserControl><UserControl ConfigSource=\"Self.xaml\"/></UserControl>"},
             {"Many.xaml", many}});
  CThemeManager* theme = CThemeManager::GetThemeManger();
  // All three errors leave the root standing, so the load still succeeds.
  EXPECT_TRUE(Load("Three.xaml"));
  EXPECT_EQ(Errors(),
            "Three.xaml:2: unknown class NoSuchClass\n"
            "Three.xaml:3: not a list of grid lengths: RowDefinitions\n"
            "Self.xaml:0: the resource file includes itself\n");
  EXPECT_EQ(LastError(), "Self.xaml:0: the resource file includes itself");

  EXPECT_TRUE(Load("Many.xaml"));
  // 3 from Three.xaml and 150 from Many.xaml. The count includes errors whose text is no longer
  // kept.
  EXPECT_EQ(theme->GetLoadErrorCount(), 153) << "loads add to what earlier ones left";
  EXPECT_EQ(theme->GetLoadError(99).GetString(),
            std::string("Many.xaml:98: unknown class Missing96"));
  EXPECT_STREQ(theme->GetLoadError(100).GetString(), "") << "past those kept";
  EXPECT_EQ(LastError(), "Many.xaml:151: unknown class Missing149") << "the last one is known";
  theme->ClearLastError();
  // Clearing resets the total, not just the kept texts, and the last error with it.
  EXPECT_EQ(theme->GetLoadErrorCount(), 0);
  EXPECT_EQ(LastError(), "");
}

}  // namespace
