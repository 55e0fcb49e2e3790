/*
 * Tests how a register joins the store of another computer: a finder lists shared folders, the
 * last one with settings of this version is offered, and a folder dialog opens if none is found or
 * the offer is declined. Accepting a folder saves it as the data folder and reloads the settings,
 * invoices, lists, staff and indexes held in globals. The fixture replaces the finder and the
 * message boxes, so the search runs without a network or a user. The last tests cover the real
 * finder, which reads a table of mounts and a text file of folders.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "platform/mounts.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "sale/sale.h"
#include "store/customers.h"
#include "store/employees.h"
#include "store/head.h"
#include "store/invoices.h"
#include "store/lists.h"
#include "store/localset.h"
#include "store/server_search.h"
#include "store/vendors.h"
#include "support/test_support.h"
#include "support/ui_driver.h"

namespace {

namespace fs = std::filesystem;

// The box texts are compared whole and in order, so a change of wording in the program has to be
// made here as well.
const char* const kRestart = "Please restart the program after it loads.";
const char* const kHelp =
    "Read the help document about the Network.  The 'tlr' folder must be set to Sharing on the server.";
const char* const kCancelled = "Error:Cannot obtain the selected folder.";

// Stands in for the network: lists the given folders and answers the browser with Browsed.
struct FakeFinder : CServerFinder {
    std::vector<std::string> Folders;
    // Tells a listing that failed apart from one that succeeded and was empty; the caller's list
    // is left untouched on failure.
    bool Fails = false;
    std::string Browsed;
    std::vector<std::string> BrowseTitles;

    bool ListDataFolders(std::vector<std::string>& folders) override {
        if (Fails) return false;
        folders = Folders;
        return true;
    }
    std::string BrowseForFolder(const std::string& title) override {
        // The titles record that the browser was opened, how often and with what request.
        BrowseTitles.push_back(title);
        return Browsed;
    }
};

class ServerSearchTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Connecting overwrites these globals, so each test starts them afresh and does not see
        // the store that an earlier test loaded.
        Head = CHead();
        Head.Version = kHeadVersion;
        TCDB = CEmployeeTable();
        SetServerFinder(&Finder);
    }
    void TearDown() override {
        // The finder and the message handler both point into this fixture, which is destroyed
        // after TearDown. They are taken out first so that no later call reaches a dead object.
        SetServerFinder(nullptr);
        SetMessageBoxHandler(nullptr);
        DataFolderTest::TearDown();
    }

    // Another computer's shared data folder under Root, its "Retail.pos" of this version.
    std::string Server(const std::string& name, float version = 11.0f) const {
        const std::string folder = Root + name + "/tlr/";
        fs::create_directories(folder);
        CHead settings;
        // The version is the one setting that differs from the defaults, and it decides whether
        // the search accepts the folder. A test passes 10.5 to get a folder that is passed over.
        settings.Version = version;
        std::vector<uint8_t> head(kHeadSize);
        std::memcpy(head.data(), &settings, kHeadSize);
        WriteBytes(folder + "Retail.pos", head);
        return folder;
    }

    // Answers the confirmation with confirm and every other box with OK, recording the texts.
    void Answer(int confirm) {
        SetMessageBoxHandler([this, confirm](const std::string& text, const std::string&, unsigned type) {
            Asked.push_back(text);
            // The low four bits of the type name the buttons and the higher bits carry icons and
            // other flags, so the mask is needed to recognise a yes/no question.
            return (type & 0x0F) == MB_YESNO ? confirm : IDOK;
        });
    }

    std::string StoredDataFolder() const {
        // Reads the saved file and not LocalSet, to show what was stored rather than what is in
        // memory.
        return TextAt(ReadBytes(Root + "LocalFileNames.plf"), offsetof(CLocalSet, DataFolder));
    }

    static void AddCustomer(const char* name) {
        CCustomer customer;
        // The customer goes to the store that LocalSet.DataFolder names at the time of the call;
        // the connecting test uses this to fill two stores in turn.
        SetFieldText(customer.Name, name);
        EXPECT_TRUE(customer.Add());
    }

    FakeFinder Finder;
    std::vector<std::string> Asked;
};

TEST_F(ServerSearchTest, TheLastServerOfThisVersionIsFound) {
    const std::string first = Server("front");
    const std::string second = Server("back");
    const std::string old = Server("old", 10.5f);
    // The list mixes a folder that does not exist, two that fit and an older one at the end. The
    // result is the last that fits, not the last listed.
    Finder.Folders = {Root + "nothing/tlr/", first, second, old};
    EXPECT_EQ(CFindServer(Finder).Find(), second);

    Finder.Folders = {old};
    EXPECT_EQ(CFindServer(Finder).Find(), "");
    // A failed listing gives the same empty result as a search without a match, so the caller has
    // one case to handle.
    Finder.Fails = true;
    EXPECT_EQ(CFindServer(Finder).Find(), "");
}

TEST_F(ServerSearchTest, ConnectingMakesTheFoundFolderTheDataFolderAndReloads) {
    Server("front");
    const std::string server = Server("back");
    Finder.Folders = {Root + "front/tlr/", server};
    // This register's own store holds the customer Alice.
    ASSERT_TRUE(AllocateCustomerIndex());
    AddCustomer("Alice");
    // The server's store: a tax rate, three invoices, a department, a supplier, an employee
    // and the customer Bob.
    auto head = ReadBytes(server + "Retail.pos");
    const float rate = 7.5f;
    // Just the tax rate is patched into the existing bytes, so the version that makes this folder
    // acceptable stays as it was.
    std::memcpy(head.data() + offsetof(CHead, TaxRate1), &rate, sizeof rate);
    WriteBytes(server + "Retail.pos", head);
    // Pointing the data folder at the server for a while lets the ordinary store calls build its
    // files. The setting is changed in memory and put back below before connecting.
    SetFieldText(LocalSet.DataFolder, server);
    ReadInvoiceCount(InvoiceCount);
    for (int k = 0; k < 3; ++k) ASSERT_EQ(CSale().NewInvoice(), k);
    bool failed = false;
    ASSERT_EQ(DeptList.FindOrAdd("Shoes", "Product Dept", failed), 1);
    ASSERT_NE(FindOrAddVendor("Acme", failed), 0);
    AddCustomer("Bob");
    CEmployeeTable staff;
    staff.EmployeeCount = 1;
    // The id differs from the array position 0, so finding Dana under 3 later shows that names are
    // looked up by id.
    staff.Employees[0].EmployeeId = 3;
    SetFieldText(staff.Employees[0].Name, "Dana");
    std::vector<uint8_t> bytes(sizeof staff);
    std::memcpy(bytes.data(), &staff, sizeof staff);
    WriteBytes(server + "TCDB.kvt", bytes);
    SetFieldText(LocalSet.DataFolder, Data);
    // Both indexes have seen the same number of changes.
    auto serverIndex = ReadBytes(server + "CustIdx.tlr");
    const auto ownIndex = ReadBytes(Data + "CustIdx.tlr");
    // Bytes 2 and 3 hold the change counter. Copying it from the register's own index makes the
    // two equal, so a reload that trusted the counter would keep Alice.
    std::memcpy(serverIndex.data() + 2, ownIndex.data() + 2, 2);
    WriteBytes(server + "CustIdx.tlr", serverIndex);
    // The values in memory are cleared, so what is found after connecting must have been read from
    // the server's files.
    InvoiceCount = 0;
    DeptList = CListTable();
    VendorList = CListTable();
    // Alice has to be in memory before connecting, otherwise finding Bob afterwards would not
    // prove that the old entries were replaced.
    RefreshCustomerIndex(true);
    ASSERT_EQ(FieldText(CustomerEntries[0].NameKey), "ALICE");

    Answer(IDYES);
    // Returns 0 when a folder was taken and 1 when the register stays where it was.
    EXPECT_EQ(LocalSet.ConnectToServer(), 0);

    ASSERT_EQ(Asked.size(), 2u);
    EXPECT_NE(Asked[0].find(server), std::string::npos) << "the folder found is shown before it is used";
    EXPECT_EQ(Asked[1], kRestart);
    EXPECT_TRUE(Finder.BrowseTitles.empty());
    EXPECT_EQ(StoredDataFolder(), server);
    EXPECT_EQ(LocalSet.GetDataFolder(), server);
    EXPECT_EQ(Head.TaxRate1, 7.5f);
    EXPECT_EQ(InvoiceCount, 3);
    // Three invoices are numbered 0 to 2, so the current one is the last, 2, and not the count.
    EXPECT_EQ(LocalSet.CurrentInvoice, 2u);
    EXPECT_EQ(TCDB.GetName(3), "Dana");
    EXPECT_EQ(DeptList.GetName(1), "Shoes");
    EXPECT_EQ(VendorList.GetName(1), "Acme");
    // The entries come anew although the change counters match.
    ASSERT_EQ(CustomerIndex.Count, 1);
    EXPECT_EQ(FieldText(CustomerEntries[0].NameKey), "BOB");
    EXPECT_TRUE(fs::exists(server + "ProdIdx.tlr")) << "the products are loaded from the new folder";
}

TEST_F(ServerSearchTest, DecliningTheFoundFolderOpensTheBrowser) {
    Finder.Folders = {Server("front")};
    fs::create_directories(Root + "picked/tlr");
    // The chosen path has no slash at its end, while the stored one must have it, since file names
    // are appended to it directly.
    Finder.Browsed = Root + "picked/tlr";
    Answer(IDNO);
    EXPECT_EQ(LocalSet.ConnectToServer(), 0);
    ASSERT_EQ(Finder.BrowseTitles.size(), 1u);
    EXPECT_EQ(Finder.BrowseTitles[0],
              "Server not found. Open My Network Places and find the server. Select the 'tlr' folder inside 'Tillora POS'.");
    EXPECT_EQ(StoredDataFolder(), Root + "picked/tlr/");
    EXPECT_EQ(Asked.back(), kRestart);
    // The current invoice is otherwise the count less one; with a count of zero that would wrap
    // round in an unsigned number, so it has to stay 0.
    EXPECT_EQ(LocalSet.CurrentInvoice, 0u) << "an empty invoice file";
}

TEST_F(ServerSearchTest, NothingFoundNorChosenLeavesTheDataFolder) {
    const struct {
        const char* name;
        std::string browsed;
        std::vector<std::string> messages;
    } kCases[] = {
        {"cancelled", "", {kCancelled, kHelp}},
        {"a folder that is not there", Root + "gone/", {"Could not obtain the path for the ID.", kHelp}},
    };
    // Finder.Folders is empty in both cases, so no folder is offered and the browser opens at
    // once. IDYES therefore has no question to answer.
    for (const auto& c : kCases) {
        Asked.clear();
        Finder.Browsed = c.browsed;
        Answer(IDYES);
        EXPECT_EQ(LocalSet.ConnectToServer(), 1) << c.name;
        EXPECT_EQ(Asked, c.messages) << c.name;
        EXPECT_EQ(LocalSet.GetDataFolder(), Data) << c.name;
        // Giving up must not write the settings file, or the next start would read a choice that
        // nobody made.
        EXPECT_FALSE(fs::exists(Root + "LocalFileNames.plf")) << c.name;
    }
}

TEST_F(ServerSearchTest, TheComputersFinderBrowsesWithTheFolderDialog) {
    CUiDriver driver;
    std::string asked;
    // Answers the folder dialog in place of a user and keeps its title, showing that the real
    // finder passes both the title and the result through unchanged.
    driver.OnFolderBrowser([&](const std::string& title) {
        asked = title;
        return Root;
    });
    EXPECT_EQ(CNetworkShareFinder().BrowseForFolder("Pick"), Root);
    EXPECT_EQ(asked, "Pick");
}

TEST(NetworkMounts, OnlyNetworkSharesAreListed) {
    // Each line gives source, mount point, type and options. The types cifs, nfs4 and smb3 are
    // network shares, while ext4 and proc are local, so three of five lines remain.
    const std::string table =
        "/dev/sda1 / ext4 rw,relatime 0 0\n"
        "//server/shop /mnt/shop cifs rw,vers=3.0 0 0\n"
        "proc /proc proc rw 0 0\n"
        "nas:/export/pos /mnt/my\\040pos nfs4 rw 0 0\n"
        "//other/tlr /media/other/ smb3 rw 0 0\n";
    auto mounts = ParseNetworkMounts(table);
    ASSERT_EQ(mounts.size(), 3u);
    EXPECT_EQ(mounts[0].Source, "//server/shop");
    EXPECT_EQ(mounts[0].MountPoint, "/mnt/shop/");
    // The mount table writes a space as the octal escape \040 because spaces separate its columns;
    // it must be decoded or the folder would not be found.
    EXPECT_EQ(mounts[1].MountPoint, "/mnt/my pos/");
    EXPECT_EQ(mounts[1].Type, "nfs4");
    // A mount point that already ends in a slash does not get a second one, unlike /mnt/shop
    // above.
    EXPECT_EQ(mounts[2].MountPoint, "/media/other/");
}

TEST_F(ServerSearchTest, TheComputersFinderTakesTheFoldersOfItsSetting) {
    // The lines try a comment, a blank line, surrounding spaces and a carriage return, none of
    // which may end up in a path.
    WriteText(Root + "ServerFolders.txt", "# shared folders\n/srv/shop\n\n  /srv/pos/tlr/  \r\n/srv/TLR\n");
    CNetworkShareFinder finder;
    std::vector<std::string> folders;
    ASSERT_TRUE(finder.ListDataFolders(folders));
    // Network mounts of this machine come first; the setting's folders follow in their order.
    ASSERT_GE(folders.size(), 3u);
    // The machine running the test may have network mounts of its own, so just the last three
    // entries can be predicted.
    const std::vector<std::string> tail(folders.end() - 3, folders.end());
    // A folder gets "tlr/" added unless its last part already has that name in any case: /srv/shop
    // becomes /srv/shop/tlr/, while /srv/TLR keeps its spelling and gains a slash.
    EXPECT_EQ(tail, (std::vector<std::string>{"/srv/shop/tlr/", "/srv/pos/tlr/", "/srv/TLR/"}));
}

}  // namespace
