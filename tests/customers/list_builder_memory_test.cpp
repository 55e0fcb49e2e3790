// Search All when there is no room for its sums per customer. The allocation functions of this
// program are replaced, so that the next large allocation fails as it would on a machine out of
// memory; the program holds these tests only, as the replacement serves its whole process.
#include <atomic>
#include <cstdlib>
#include <new>

#include "customers/list_builder.h"
#include "customers/list_builder_dlg.h"
#include "resources/list_builder.h"
#include "store/customers/customer_fixture.h"
#include "support/ui_driver.h"

namespace {

// The next allocation of at least this many bytes fails; 0 for none. Search All's tables are
// the first allocations of that size it makes on a small store.
constexpr std::size_t kLarge = 64 * 1024;
std::atomic<std::size_t> FailFrom{0};

bool TakeFailure(std::size_t size) {
    std::size_t from = FailFrom.load();
    return from != 0 && size >= from && FailFrom.compare_exchange_strong(from, 0);
}

}  // namespace

void* operator new(std::size_t size) {
    if (TakeFailure(size)) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return TakeFailure(size) ? nullptr : std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

class ListBuilderMemoryTest : public CustomerStoreTest {
protected:
    void SetUp() override {
        CustomerStoreTest::SetUp();
        Anna = AddCustomer("Anna Berg");
    }
    void TearDown() override {
        FailFrom = 0;
        CustomerStoreTest::TearDown();
    }
    uint16_t Anna = 0;
};

}  // namespace

TEST_F(ListBuilderMemoryTest, SearchAllWithoutRoomForItsSumsListsNothing) {
    std::vector<uint16_t> ids;
    FailFrom = kLarge;
    EXPECT_EQ(SearchAllCustomers(CSalesFilter{}, ids), CSearchResult::LowMemory);
    EXPECT_EQ(FailFrom, 0u) << "the search asked for its tables";
    EXPECT_TRUE(ids.empty());
    ASSERT_EQ(SearchAllCustomers(CSalesFilter{}, ids), CSearchResult::Listed) << "with room again";
    EXPECT_EQ(ids, std::vector<uint16_t>{Anna});

    CUiDriver driver;
    driver.OnDialog(IDD_LIST_BUILDER, [&](CWindowProbe& d) {
        driver.ExpectMessageBox("Low Memory!\n\nCan not perform request.", IDOK);
        FailFrom = kLarge;
        d.Click(IDC_LB_SEARCH_ALL);
        EXPECT_EQ(d.RowCount(IDC_LB_LIST), 0);
        d.Click(IDC_LB_SEARCH_ALL);
        EXPECT_EQ(d.RowCount(IDC_LB_LIST), 1);
        d.Click(IDOK);
    });
    CReminderControl window;
    window.DoModal();
    EXPECT_EQ(driver.MessageBoxTexts(), std::vector<std::string>{"Low Memory!\n\nCan not perform request."});
}
