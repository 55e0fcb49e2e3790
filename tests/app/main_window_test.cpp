// The program's start and end through the main window, the single running instance, and
// Security Control.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "app/main_window.h"
#include "app/startup.h"
#include "platform/locks.h"
#include "platform/program.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "print/labels.h"
#include "register/touch.h"
#include "resources/card_windows.h"
#include "resources/label_layouts.h"
#include "resources/main.h"
#include "resources/touch.h"
#include "resources/pad.h"
#include "resources/security.h"
#include "sale/sale.h"
#include "store/activitylog.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/localset.h"
#include "store/secrets.h"
#include "support/staff_support.h"
#include "support/startup_support.h"
#include "resources/products_window.h"
#include "resources/prompts.h"
#include "support/test_support.h"
#include "support/ui_driver.h"
#include "terms/termtable.h"

namespace {

namespace fs = std::filesystem;

// Runs the program's start-up and main window against files in a test folder, then checks the
// screen, the stored bytes and the activity log. Many tests call RunStartup first to make the
// store's files, then Fresh so that the next start works from those files and not from memory.
// RunProgram hands the test's action to the main window from inside App.InitInstance, so the
// action has to close that window itself for the call to return. Cases that end the process or
// need a second one run in a forked child and report through its exit code.
class MainWindowTest : public DataFolderTest {
protected:
    // The base SetUp goes first because Root and Data are used right after it. Fresh follows
    // SetProgramFolder so that the state of a new process belongs to this test's folder.
    void SetUp() override {
        DataFolderTest::SetUp();
        fs::remove_all(Data);  // an empty program folder
        SetProgramFolder(Root);
        Fresh();
        SetSoundService(&Sounds);
    }
    void TearDown() override {
        // Sounds is a member of the fixture and dies with it, so the program must let go of the
        // pointer before the test object is destroyed.
        SetSoundService(nullptr);
        SetProgramFolder("");
        Fresh();
        DataFolderTest::TearDown();
    }
    // What a new process starts with.
    static void Fresh() { FreshProcessState(); }
    // Runs the program with action inside the main window once its start-up work is done.
    void RunProgram(const std::function<void(CUiDriver&, CWindowProbe&)>& action) {
        // The handler is registered before InitInstance because that call does not come back until
        // the program ends. An action that leaves the main window open would hang the test.
        CUiDriver driver;
        driver.OnDialog(IDD_MAIN, [&](CWindowProbe& main) { action(driver, main); });
        // A new store's start ends in the settings starter.
        const auto head = ReadBytes(DataPath("Retail.pos"));
        // Bit 0x80 of byte 11 marks a store that still gets the settings starter. A head file
        // shorter than 12 bytes counts as a new store, and testing the size first keeps head[11]
        // inside the buffer.
        if (head.size() < 12 || (head[11] & 0x80)) CloseSettingsStarter(driver);
        App.InitInstance();
    }
    // A first start, then security on with a manager password and the start right at level.
    void SecuredStore(uint8_t startLevel = 0) {
        {
            MessageBoxRecorder boxes;
            ASSERT_EQ(RunStartup(), 0);
        }
        // An ASSERT in this helper returns from the helper alone; the calling test runs on with a
        // store that is only partly prepared.
        ASSERT_EQ(SetManagerPassword("Abc123"), SecretResult::Ok);
        EXPECT_EQ(ChangeHead([startLevel](CHead& head) {
            // Right 59 is the right to start the program. At level 0 the start goes through
            // without a pad; a test that passes 4 gets the password pad during start-up.
            head.RightLevels[59] = startLevel;
            // With the starter switched off, RunProgram reads the cleared flag and queues no
            // answer for it.
            head.ShowSettingsStarter = 0;
        }), 0);
        LocalSet.SecurityOn = 1;
        LocalSet.Save();
        Fresh();
    }
    std::vector<CActivityEntry> Log() const { return ReadActivityLog(DataPath("Log.tlr")); }
    static std::string Png(const std::string& name) { return fs::absolute(name).string(); }

    CRecordingSoundService Sounds;
};

// RunProgram is called on an empty folder here, without a RunStartup before it, so the files
// checked inside the action were made by this very start.
TEST_F(MainWindowTest, AFirstStartMakesTheFilesAndShowsTheMainWindowInTheStoredWords) {
    RunProgram([&](CUiDriver&, CWindowProbe& main) {
        struct Made { const char* file; int64_t size; };
        // Sizes are compared exactly because these are fixed binary layouts: a field added or
        // padded differently shows up here before any content is read.
        const Made made[] = {{"LocalFileNames.plf", 4040}, {"tlr/Retail.pos", 15296}, {"tlr/Invs.tlr", 912},
                             {"tlr/PPC.tlr", 76},          {"tlr/UPC Format.tlr", 6}, {"tlr/Log.tlr", 56}};
        for (const auto& m : made) EXPECT_EQ(FileSize(Root + m.file), m.size) << m.file;
        const auto invoices = ReadBytes(DataPath("Invs.tlr"));
        EXPECT_EQ(ValueAt<int32_t>(invoices, 0), 1);
        // The invoice data begins after the 4-byte number at the front, so 4 + 1 is byte 1 of
        // invoice 0.
        EXPECT_EQ(invoices[4 + 1], 1) << "invoice 0 is open";
        EXPECT_EQ(CurrentSale.InvoiceNumber, 0);
        const auto ppc = ReadBytes(DataPath("PPC.tlr"));
        EXPECT_EQ(ppc[2], 0x5A);
        EXPECT_EQ(ppc[3], 0);
        EXPECT_EQ(ReadBytes(DataPath("UPC Format.tlr")), (std::vector<uint8_t>{0, 5, 5, 0, 0, 0}));
        EXPECT_TRUE(fs::is_directory(Root + "Remote"));
        // The log is read while the program still runs, so it holds two entries; the exit's entry,
        // code 60, is added later and checked after RunProgram returns.
        const auto log = Log();
        // The start right, then the settings starter's right at the end of a new store's start.
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0].Code, 59);
        EXPECT_EQ(log[0].Result, 1);
        EXPECT_EQ(log[1].Code, 6);

        // No face chosen yet: the register's face is the main window's template face.
        EXPECT_EQ(FieldText(LocalSet.ScreenFont), "MS Sans Serif");
        EXPECT_EQ(main.Caption(), "Hovedvindue");
        struct Shown { int button, label; const char* word; };
        // The words are single-byte text: \xE6 is the Danish ae letter, and the escape ends at the
        // l because that is no hex digit.
        const Shown shown[] = {{IDC_MAIN_SALES, IDC_MAIN_SALES_LABEL, "Salg"},
                               {IDC_MAIN_HELP, IDC_MAIN_HELP_LABEL, "Hj\xE6lp"},
                               {IDC_MAIN_MANAGER, IDC_MAIN_MANAGER_LABEL, "Manager"},
                               {IDC_MAIN_TIMECLOCK, IDC_MAIN_TIMECLOCK_LABEL, "Tidsur"},
                               {IDC_MAIN_EXIT, IDC_MAIN_EXIT_LABEL, "Exit"}};
        for (const auto& s : shown) {
            EXPECT_EQ(main.Text(s.button), s.word);
            EXPECT_EQ(main.Text(s.label), s.word);
            EXPECT_TRUE(main.IsVisible(s.button)) << s.word;
        }
        for (int hidden : {IDC_MAIN_KITCHEN, IDC_MAIN_KITCHEN_LABEL, IDC_MAIN_BAR, IDC_MAIN_BAR_LABEL, IDC_MAIN_CARD_TEST})
            EXPECT_FALSE(main.IsVisible(hidden)) << hidden;
        // Both sides must stay strictly below 1024 x 768, which leaves room for the frame and
        // caption on a screen of that size.
        const CSize size = main.ClientSize();
        EXPECT_LT(size.cx, 1024);
        EXPECT_LT(size.cy, 768);
        EXPECT_TRUE(main.SavePng(Png("main_window.png")));
        main.Click(IDC_MAIN_EXIT);
    });
    EXPECT_EQ(Log().back().Code, 60);
}

// The two halves share one store: the first start makes the files, the second shows the option
// being cleared, and the third meets a local file with a changed version byte.
TEST_F(MainWindowTest, EveryStartClearsTheMonitorOptionAndALocalFileOfAnotherVersionEndsIt) {
    {
        MessageBoxRecorder boxes;
        ASSERT_EQ(RunStartup(), 0);
    }
    auto head = ReadBytes(DataPath("Retail.pos"));
    // The option is bit 0 of byte 12. It is set straight in the file, so the next start finds it
    // as if an earlier run had left it on.
    head[12] |= 0x01;
    WriteBytes(DataPath("Retail.pos"), head);
    Fresh();
    {
        MessageBoxRecorder boxes;
        ASSERT_EQ(RunStartup(), 0);
    }
    EXPECT_EQ(ReadBytes(DataPath("Retail.pos"))[12] & 0x01, 0);

    auto local = ReadBytes(Root + "LocalFileNames.plf");
    // Byte 0 holds the file version. Writing 14 where the program expects 15 makes RunStartup
    // return 1, and both numbers appear in the message.
    local[0] = 14;
    WriteBytes(Root + "LocalFileNames.plf", local);
    Fresh();
    MessageBoxRecorder boxes;
    EXPECT_EQ(RunStartup(), 1);
    EXPECT_EQ(boxes.Texts, (std::vector<std::string>{
                               "LocalFileNames.plf file version incompatable.\n\nOther Version: 14\nThis Version: 15\n\n"}));
    // A start that refuses the file must leave it byte for byte as it was, so that the program
    // version it belongs to can still use it.
    EXPECT_EQ(ReadBytes(Root + "LocalFileNames.plf"), local);
}

TEST_F(MainWindowTest, OnlyRegisterOneClearsYesterdaysEmptySalesAtStart) {
    {
        MessageBoxRecorder boxes;
        ASSERT_EQ(RunStartup(), 0);
    }
    CSale stale;
    ASSERT_EQ(stale.NewInvoice(), 1);
    // Times count in days, so 1.0 / 1440 is one minute: today's midnight less that is 23:59
    // yesterday, the closest minute that still falls on the day before.
    const CDateTime yesterday{CDateTime::Now().DateOnly().Value - 1.0 / 1440, CDateTime::valid};
    stale.SaleTime = yesterday;
    ASSERT_EQ(stale.Save(), 1);
    // Reads through a new CSale so that the value comes from the stored invoice and not from the
    // stale object above.
    auto storedTime = [] {
        CSale sale;
        EXPECT_TRUE(sale.ReadInvoice(1));
        return sale.SaleTime.Value;
    };
    // Register 2 has to go first. Its start must leave the time alone, and once register 1 has
    // renewed it there would be no old time left to compare.
    for (uint8_t reg : {2, 1}) {
        LocalSet.RegisterNumber = reg;
        LocalSet.Save();
        Fresh();
        MessageBoxRecorder boxes;
        ASSERT_EQ(RunStartup(), 0);
        if (reg == 2) {
            EXPECT_DOUBLE_EQ(storedTime(), yesterday.Value);
        }
    }
    // Register 1's start keeps invoice 1 readable but moves its time to today, hence a comparison
    // with today's midnight and not with an exact moment.
    EXPECT_GE(storedTime(), CDateTime::Now().DateOnly().Value);
}

// Both ways out are tried in one run: the button with the pad cancelled, which must leave the
// window standing, then the window's close with the password given.
TEST_F(MainWindowTest, ExitAndTheWindowManagersCloseAskForTheExitRight) {
    SecuredStore();
    bool stayed = false;
    RunProgram([&](CUiDriver& driver, CWindowProbe& main) {
        driver.OnDialog(IDD_PAD, [](CWindowProbe& pad) { pad.Click(IDCANCEL); });
        main.Click(IDC_MAIN_EXIT);
        stayed = main.Window()->IsWindow() && main.IsVisible(IDC_MAIN_EXIT);
        driver.OnDialog(IDD_PAD, [](CWindowProbe& pad) {
            EXPECT_EQ(pad.Text(IDC_PAD_PROMPT), "Luk program");
            // The stored password is Abc123; the swapped case shows that the check ignores upper
            // and lower case.
            pad.SetText(IDC_PAD_ENTRY, "aBC123");
            pad.Click(IDOK);
        });
        main.Close();
    });
    EXPECT_TRUE(stayed);
    const auto log = Log();
    ASSERT_GE(log.size(), 3u);
    // The cancelled attempt is logged too, with result 0, directly before the granted exit with
    // result 1.
    EXPECT_EQ(log[log.size() - 2].Result, 0);
    EXPECT_EQ(log.back().Code, 60);
    EXPECT_EQ(log.back().Result, 1);
}

// The start happens in a child because a refusal ends the program. The parent then reads the log
// that the child left on disk.
TEST_F(MainWindowTest, ARefusedStartEndsTheProcessWithCodeZero) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    SecuredStore(4);
    const int code = RunInChild([this] {
        // This test process still holds the guard of its own start in the folder.
        fs::remove(Root + "Tillora.lock");
        CUiDriver driver;
        driver.OnDialog(IDD_PAD, [](CWindowProbe& pad) { pad.Click(IDCANCEL); });
        // The refusal ends the program through the window loop, before the main window's turn.
        const int exitCode = App.InitInstance();
        const auto& shown = driver.DialogsShown();
        // Folds two checks into one exit code: 7 means the main window was shown after all, so 0
        // proves both the program's own code and that the window never appeared.
        return std::find(shown.begin(), shown.end(), IDD_MAIN) == shown.end() ? exitCode : 7;
    });
    EXPECT_EQ(code, 0);
    const auto log = Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().Code, 59);
    EXPECT_EQ(log.back().Result, 0);
}

TEST_F(MainWindowTest, AProductsFileThatCannotBeOpenedEndsTheStartThroughTheWindowLoop) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    {
        MessageBoxRecorder boxes;
        ASSERT_EQ(RunStartup(), 0);
    }
    // A products file that is missing and cannot be made: its folder does not exist.
    fs::remove(DataPath("Prod.tlr"));
    // The link points into a folder that does not exist, so opening the file fails and so does
    // creating it. Merely deleting the file would let the start make a new one.
    fs::create_symlink(Root + "gone/Prod.tlr", DataPath("Prod.tlr"));
    Fresh();
    const int code = RunInChild([this] {
        fs::remove(Root + "Tillora.lock");
        CUiDriver driver;
        // 42 needs both a returned EXIT_FAILURE and exactly one message box. A plain 1 could also
        // come from std::exit, so the child uses numbers that cannot be confused with it.
        driver.ExpectMessageBox("Can not open Products file.\n\nExiting program", IDOK);
        // std::exit would end the process with 1 here, with the main window still open.
        return App.InitInstance() == EXIT_FAILURE && driver.MessageBoxTexts().size() == 1 ? 42 : 43;
    });
    EXPECT_EQ(code, 42);
}

TEST_F(MainWindowTest, OneRunningProgramPerComputerAndADeadOneLetsTheNextStart) {
    SKIP_FORKING_IN_A_THREADED_WHOLE_RUN();
    const std::string guard = Root + "Tillora.lock";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // A fork copies just the calling thread; a lock held by another thread would stay locked in
    // the child for good.
    ASSERT_EQ(WhyForkingIsUnsafe(), "");
    const pid_t first = fork();
    if (first == 0) {
        // The first instance reports through the pipe whether it got the guard. The parent's read
        // blocks until that byte arrives, so the second start cannot run too early.
        char held = TakeInstanceGuard(guard) == InstanceGuard::Acquired ? 1 : 0;
        if (write(ready[1], &held, 1) != 1) _exit(1);
        // Waiting here keeps the guard held until the parent kills the process. _exit skips the
        // test framework's own clean-up, which belongs to the parent.
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 1);

    // The second instance must say its one message and return 0; any other set of messages turns
    // into 9.
    EXPECT_EQ(RunInChild([] {
                  MessageBoxRecorder boxes;
                  const int code = App.InitInstance();
                  return boxes.Texts == std::vector<std::string>{"The program is allready running.\n\nClosing this instance."}
                             ? code
                             : 9;
              }),
              0);
    EXPECT_FALSE(fs::exists(Root + "LocalFileNames.plf")) << "the second instance did nothing";

    // SIGKILL leaves the process no chance to release anything itself, as in a crash. waitpid
    // returns once it is really gone, so the next attempt does not race with its end.
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    EXPECT_EQ(RunInChild([&] { return TakeInstanceGuard(guard) == InstanceGuard::Acquired ? 0 : 1; }), 0);

    // No guard can be made: said once, and the start goes on.
    fs::remove(guard);
    // A directory under the guard's name cannot be opened as a lock file. The child returns 1 if
    // the start stops and 2 if the message is missing or repeated.
    fs::create_directory(guard);
    EXPECT_EQ(RunInChild([] {
                  MessageBoxRecorder boxes;
                  if (RunStartup() != 0) return 1;
                  return boxes.Texts.size() == 1 && boxes.Texts[0] == "Failed to create the instance mutex." ? 0 : 2;
              }),
              0);
}

// The steps build on each other in one open window: scrolling and levels first, then the password,
// which must exist before security can go on, and last its removal.
TEST_F(MainWindowTest, SecurityControlShowsTheRightsAndStoresOnlyWhatChanged) {
    {
        MessageBoxRecorder boxes;
        ASSERT_EQ(RunStartup(), 0);
    }
    Fresh();
    RunProgram([&](CUiDriver& driver, CWindowProbe& main) {
        driver.OnDialog(IDD_SECURITY, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), "Security Control");
            EXPECT_EQ(d.Text(IDC_SECURITY_CAPTION0), "Sikkehedsindstillinger");
            EXPECT_EQ(d.Text(IDC_SECURITY_CAPTION0 + 9), "Momsvindue");
            EXPECT_EQ(d.Text(IDC_SECURITY_LEVEL0 + 9), "5 - General Manager");
            EXPECT_EQ(d.RowCount(IDC_SECURITY_LEVEL0), 8);
            EXPECT_TRUE(d.SavePng(Png("security_control.png")));

            // Position 200 brings the list to its end, with right 106 in the bottom one of the 20
            // rows; the byte that changes below confirms which right that is.
            d.Scroll(IDC_SECURITY_SCROLL, SB_THUMBPOSITION, 200);
            EXPECT_EQ(d.Text(IDC_SECURITY_CAPTION0), "Returvare");
            EXPECT_EQ(d.Text(IDC_SECURITY_CAPTION0 + 19), "Open Sales Window");
            EXPECT_TRUE(d.SavePng(Png("security_control_end.png")));
            auto before = ReadBytes(DataPath("Retail.pos"));
            // Picking a level writes the file at once, without OK.
            d.PickText(IDC_SECURITY_LEVEL0 + 19, "2 - Medarbejder");
            auto after = ReadBytes(DataPath("Retail.pos"));
            EXPECT_EQ(after[1200], 2);
            // Patching the one expected byte into the earlier copy lets the whole file be
            // compared, so a change to any other byte fails.
            before[1200] = 2;
            EXPECT_EQ(after, before) << "only right 106 changed";
            d.Scroll(IDC_SECURITY_SCROLL, SB_LINEUP);
            EXPECT_EQ(d.Text(IDC_SECURITY_CAPTION0 + 19), "Delete Customer");
            // Tab in the last row moves the rows on by one and keeps the focus there.
            d.Focus(IDC_SECURITY_LEVEL0 + 19);
            d.Key(VK_TAB);
            EXPECT_EQ(d.Text(IDC_SECURITY_CAPTION0 + 19), "Open Sales Window");
            EXPECT_EQ(d.FocusedId(), IDC_SECURITY_LEVEL0 + 19);

            // Differing entries change nothing and empty the field, so the next step starts
            // without leftovers.
            driver.ExpectMessageBox("New Password and Confirm Password don't match.\n\nNo change made.", IDOK);
            d.SetText(IDC_SECURITY_NEW, "a1");
            d.SetText(IDC_SECURITY_CONFIRM, "a2");
            d.Click(IDC_SECURITY_CHANGE);
            EXPECT_FALSE(IsManagerPasswordSet());
            EXPECT_EQ(d.Text(IDC_SECURITY_NEW), "");

            driver.ExpectMessageBox("A password must be entered before security can be turned on", IDOK);
            d.Click(IDC_SECURITY_ON);
            // The refused choice must also jump back to Off, or the window would show a state that
            // is not stored.
            EXPECT_EQ(d.Checked(IDC_SECURITY_OFF), BST_CHECKED);

            // Of these 15 characters the first 13 count, in either case: mypassword123 matches,
            // while the 14 characters of MyPassword1234 do not, because the entry being checked is
            // not shortened.
            d.SetText(IDC_SECURITY_NEW, "MyPassword12345");
            d.SetText(IDC_SECURITY_CONFIRM, "MyPassword12345");
            d.Click(IDC_SECURITY_CHANGE);
            EXPECT_TRUE(CheckManagerPassword("mypassword123"));
            EXPECT_FALSE(CheckManagerPassword("MyPassword1234"));
            // The head file carries a fixed marker in the password's place, not the password.
            EXPECT_EQ(TextAt(ReadBytes(DataPath("Retail.pos")), 8634), kSecretMarker);
            d.Click(IDC_SECURITY_ON);
            EXPECT_EQ(ReadBytes(Root + "LocalFileNames.plf")[2], 1);

            // Change with both fields empty means removal. It also switches security off, in the
            // local file's byte 2 as well as on screen, since security cannot be on without a
            // password.
            driver.ExpectMessageBox("Password Removed!\n\nSecurity is now off!", IDOK);
            d.Click(IDC_SECURITY_CHANGE);
            EXPECT_FALSE(IsManagerPasswordSet());
            EXPECT_EQ(ReadBytes(Root + "LocalFileNames.plf")[2], 0);
            EXPECT_EQ(d.Checked(IDC_SECURITY_OFF), BST_CHECKED);

            d.Key(VK_ESCAPE);  // does nothing: no Cancel
            EXPECT_TRUE(d.Window()->IsWindow());
            d.Check(IDC_SECURITY_REQUIRE_PASSWORD);
            d.Click(IDOK);
        });
        main.Window()->SendCommand(ID_SETTINGS_SECURITY);
        main.Click(IDC_MAIN_EXIT);
    });
    // Read after the program has ended: the password requirement is bit 0x04 of byte 7 in the head
    // file.
    EXPECT_TRUE(ReadBytes(DataPath("Retail.pos"))[7] & 0x04);
}

TEST_F(MainWindowTest, ProductControlOpensTheProductsWindow) {
    {
        MessageBoxRecorder boxes;
        ASSERT_EQ(RunStartup(), 0);
    }
    Fresh();
    RunProgram([&](CUiDriver& driver, CWindowProbe& main) {
        driver.OnDialog(IDD_PRODUCTS, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), "Products");
            // Its "Product Label Layout" asks for the format and opens the designer on it.
            driver.OnDialog(IDD_ASKLABELFORMAT, [](CWindowProbe& ask) { ask.Click(IDC_CHOICE_1 + 2); });
            driver.OnDialog(IDD_LABEL_LAYOUT, [](CWindowProbe& layout) {
                EXPECT_EQ(layout.As<CLabelLayout>()->Format, 2);
                layout.Key(VK_ESCAPE);
            });
            // This computer has no printer at all.
            driver.ExpectMessageBox("Please select a printer", IDOK);
            driver.ExpectMessageBox("A lable printer needs to be selected.", IDOK);
            d.Command(33271);
            d.Click(IDOK);
        });
        main.Window()->SendCommand(ID_PRODUCT_CONTROL);
        // A single entry shows that the menu command opened the window once and that closing it
        // did not bring it back.
        EXPECT_EQ(std::count(driver.DialogsShown().begin(), driver.DialogsShown().end(), IDD_PRODUCTS), 1);
        main.Click(IDC_MAIN_EXIT);
    });
}

TEST_F(MainWindowTest, SalesOpensTheRegisterAndItsCloseLeavesInvoiceZeroCurrent) {
    {
        MessageBoxRecorder boxes;
        ASSERT_EQ(RunStartup(), 0);
    }
    Fresh();
    RunProgram([&](CUiDriver& driver, CWindowProbe& main) {
        // A new store has no receipt printer: the order that the opening sends says so.
        driver.ExpectMessageBox("Please select a printer", IDOK);
        driver.OnDialog(IDD_TOUCH, [&](CWindowProbe&) {
            EXPECT_EQ(RegisterIsOpen, 1);
            // Ends the register directly, so the click on Sales returns and the checks below see
            // the state after closing.
            Register.EndDialog(IDCANCEL);
        });
        main.Click(IDC_MAIN_SALES);
        EXPECT_EQ(std::count(driver.DialogsShown().begin(), driver.DialogsShown().end(), IDD_TOUCH), 1);
        EXPECT_EQ(RegisterIsOpen, 0);
        // Both the stored register setting and the sale in memory must be back at invoice 0; if
        // they differed, the next opening would start from two different sales.
        EXPECT_EQ(LocalSet.CurrentInvoice, 0);
        EXPECT_EQ(CurrentSale.InvoiceNumber, 0);
        main.Click(IDC_MAIN_EXIT);
    });
}

TEST_F(MainWindowTest, TheHiddenCardTerminalTestButtonOpensTheTerminalTestWindow) {
    {
        MessageBoxRecorder boxes;
        ASSERT_EQ(RunStartup(), 0);
    }
    Fresh();
    RunProgram([&](CUiDriver& driver, CWindowProbe& main) {
        driver.OnDialog(IDD_DIBS, [&](CWindowProbe& d) {
            EXPECT_EQ(d.Caption(), "DIBS");
            d.Click(IDCANCEL);
        });
        // The button is hidden, so its click is sent as the WM_COMMAND message that a visible
        // button would give its parent.
        main.Window()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAIN_CARD_TEST, BN_CLICKED), 0);
        EXPECT_EQ(std::count(driver.DialogsShown().begin(), driver.DialogsShown().end(), IDD_DIBS), 1);
        main.Click(IDC_MAIN_EXIT);
    });
}

}  // namespace
