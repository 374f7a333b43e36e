// The virtual office number table: number order and views, the current and
// contact-order marks, conflicts, the phone-client entry, the load and the
// generated lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../users/user_store_fixture.h"
#include "common/values/party_number.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/services/cti_service.h"
#include "cti/services/vo_numbers.h"
#include "cti/services/vo_service.h"
#include "lists/list_service.h"
#include "users/user_neighbours.h"

namespace {

// Ids given to the two stored users; bob's id sorts before ann's.
constexpr uint16_t kBob = 5, kAnn = 7;

// Fixture: bob and ann are loaded active and enabled for VO, then the VO table is created and the
// number prefixes initialised, so added numbers come back normalised with "39" in front.
class VoNumbersTest : public UserStoreTest {
protected:
    void SetUp() override {
        UserStoreTest::SetUp();
        cUserRecord bob = Stored("bob", kBob), ann = Stored("ann", kAnn);
        // The comma expression sets both flags on each user.
        for (cUserRecord* u : {&bob, &ann}) u->act = 1, u->vo = 1;
        Load({{1, bob}, {2, ann}});
        ASSERT_TRUE(TabCreate(kCtiVoTable));
        ASSERT_EQ(NumPrefixInit(), 0);
    }

    // Builds a number with InitAny, then the type of number and the digits; strncpy stops one byte
    // short, so the last byte stays zero and longer digits are cut.
    static cPartyNumber Number(const char* digits, uint8_t ton = 0) {
        cPartyNumber n{};
        n.InitAny();
        n.ton = ton;
        std::strncpy(n.digits, digits, sizeof n.digits - 1);
        return n;
    }

    // Adds directly to the table; on a conflict index receives the row that conflicts, as the
    // conflict test checks.
    static CfgError Add(uint16_t user, uint8_t kind, const char* digits, uint32_t* index = nullptr) {
        const cPartyNumber n = Number(digits);
        return CtiVoTabAddNumber(user, kind, n, index, nullptr);
    }

    // The row of a stored number (as typed, normalised by the table).
    static cVoNumberRow& Row(const char* digits, uint16_t user = kBob, uint8_t kind = kCtiVoUser) {
        cPartyNumber prepared{};
        EXPECT_EQ(CtiVoPrepareNumber(user, kind, Number(digits), &prepared), CFG_SUCCESS) << digits;
        uint32_t index = 0;
        EXPECT_EQ(CtiVoTabFindNumber(prepared, &index), CFG_SUCCESS) << digits;
        return *CtiVoTabRow(index);
    }
    static uint32_t IndexOf(const char* digits, uint16_t user = kBob, uint8_t kind = kCtiVoUser) {
        return CtiVoIndexOf(&Row(digits, user, kind));
    }

    // The table's rows as a file holds them: all free, then loaded.
    static std::vector<cVoNumberRow> EmptyImage() {
        std::vector<cVoNumberRow> image(kCtiVoRows);
        std::memset(image.data(), 0, image.size() * sizeof(cVoNumberRow));
        return image;
    }
    // Marks one slot of the image as used, owned by bob, of the given kind; the number is left for
    // the caller.
    static cVoNumberRow& BobsRow(std::vector<cVoNumberRow>& image, uint32_t slot, uint8_t kind) {
        cVoNumberRow& r = image[slot];
        r.used = 1;
        r.user = kBob;
        r.kind = kind;
        return r;
    }
    // Hands the image to the table as raw bytes with the row size, as loading a file would.
    static CfgError LoadImage(const std::vector<cVoNumberRow>& image) {
        return TabGet(kCtiVoTable)->LoadAllRows(sizeof(cVoNumberRow), reinterpret_cast<const uint8_t*>(image.data()),
                                                static_cast<uint32_t>(image.size() * sizeof(cVoNumberRow)));
    }

    // Writes one byte to a parameter of a table row: parameter 1 is "used", 6 the current mark and
    // 7 the contact order, as the tests below trace.
    static CfgError Set(uint32_t index, uint16_t param, uint8_t value) {
        uint32_t length = 1;
        return TabSetParam(kCtiVoTable, index, param, &value, &length);
    }

    // "cur/seq" of each number, as "1/0 0/2".
    static std::string Marks(std::initializer_list<const char*> numbers) {
        std::string text;
        for (const char* n : numbers) {
            const cVoNumberRow& r = Row(n);
            text += (text.empty() ? "" : " ") + std::to_string(r.current) + "/" + std::to_string(r.sequence);
        }
        return text;
    }
};

TEST_F(VoNumbersTest, CurrentMarkStaysAndPassesOn) {
    ASSERT_EQ(Add(kBob, kCtiVoNet, "1234"), CFG_SUCCESS);
    ASSERT_EQ(Add(kBob, kCtiVoNet, "5678"), CFG_SUCCESS);
    EXPECT_EQ(+Row("1234", kBob, kCtiVoNet).current, 1);
    EXPECT_EQ(+Row("5678", kBob, kCtiVoNet).current, 0);
    // Deleting the current NET number passes the mark to bob's other one and leaves one row.
    ASSERT_EQ(CtiVoTabDeleteRowAt(IndexOf("1234", kBob, kCtiVoNet), true), CFG_SUCCESS);
    EXPECT_EQ(+Row("5678", kBob, kCtiVoNet).current, 1);
    EXPECT_EQ(CtiVoNetNumberCount(), 1u);
    EXPECT_EQ(TabGet(kCtiVoTable)->GetRowCount(), 1u);

    // The only USER number stays current; a second one takes the mark.
    ASSERT_EQ(Add(kBob, kCtiVoUser, "111"), CFG_SUCCESS);
    // Clearing the current mark of the only USER number is refused and the mark stays.
    EXPECT_EQ(Set(IndexOf("111"), 6, 0), CFG_OUT_OF_RANGE);
    EXPECT_EQ(+Row("111").current, 1);
    ASSERT_EQ(Add(kBob, kCtiVoUser, "222"), CFG_SUCCESS);
    // Marking 222 current takes the mark from 111.
    ASSERT_EQ(Set(IndexOf("222"), 6, 1), CFG_SUCCESS);
    EXPECT_EQ(Marks({"111", "222"}), "0/0 1/0");
    EXPECT_EQ(Set(IndexOf("111"), 5, 2), CFG_INVALID_VALUE);
    EXPECT_EQ(Set(IndexOf("5678", kBob, kCtiVoNet), 5, 1), CFG_INVALID_VALUE);
    EXPECT_EQ(Set(IndexOf("5678", kBob, kCtiVoNet), 7, 1), CFG_INVALID_VALUE);
    // Parameter 3 is refused as an id, and index 4000 is past the last row.
    EXPECT_EQ(Set(0, 3, 1), CFG_INVALID_PARAM_ID);
    EXPECT_EQ(Set(4000, 5, 1), CFG_INVALID_INDEX);
}

TEST_F(VoNumbersTest, ContactOrderMovesTheOthers) {
    for (const char* n : {"111", "222", "333", "444"}) ASSERT_EQ(Add(kBob, kCtiVoUser, n), CFG_SUCCESS);
    // 111 asks for order 3 while no other row is numbered, so it is stored as 1.
    ASSERT_EQ(Set(IndexOf("111"), 7, 3), CFG_SUCCESS);  // alone: becomes 1
    ASSERT_EQ(Set(IndexOf("222"), 7, 2), CFG_SUCCESS);
    ASSERT_EQ(Set(IndexOf("333"), 7, 3), CFG_SUCCESS);
    EXPECT_EQ(Marks({"111", "222", "333", "444"}), "1/1 0/2 0/3 0/0");
    // 444 taking order 1 pushes 111 to 2 and 222 to 3; 333, pushed past 3, drops to 0.
    ASSERT_EQ(Set(IndexOf("444"), 7, 1), CFG_SUCCESS);
    EXPECT_EQ(Marks({"111", "222", "333", "444"}), "1/2 0/3 0/0 0/1");
    EXPECT_EQ(Set(IndexOf("444"), 7, 4), CFG_OUT_OF_RANGE);

    // Deleting a numbered row closes the gap.
    ASSERT_EQ(CtiVoTabDeleteRowAt(IndexOf("444"), true), CFG_SUCCESS);
    EXPECT_EQ(Marks({"111", "222", "333"}), "1/1 0/2 0/0");
    ASSERT_EQ(Set(IndexOf("222"), 7, 0), CFG_SUCCESS);
    // With 222 cleared only 111 holds an order, so 333's request for 3 is stored as 2.
    ASSERT_EQ(Set(IndexOf("333"), 7, 3), CFG_SUCCESS);  // others hold only 1: stored as 2
    EXPECT_EQ(Marks({"111", "222", "333"}), "1/1 0/0 0/2");

    // A numbered row moved past the last order takes the last place and
    // leaves no gap behind.
    ASSERT_EQ(Set(IndexOf("111"), 7, 3), CFG_SUCCESS);
    EXPECT_EQ(Marks({"111", "222", "333"}), "1/2 0/0 0/1");
    ASSERT_EQ(Set(IndexOf("111"), 7, 3), CFG_SUCCESS);
    EXPECT_EQ(Marks({"111", "222", "333"}), "1/2 0/0 0/1");
}

TEST_F(VoNumbersTest, EqualAndPrefixRelatedNumbersConflict) {
    uint32_t index = 0;
    ASSERT_EQ(Add(kBob, kCtiVoNet, "1234"), CFG_SUCCESS);
    for (const char* n : {"5", "61", "700", "8000", "90000"}) ASSERT_EQ(Add(kBob, kCtiVoNet, n), CFG_SUCCESS);
    // An equal number returns 60 and points index at bob's row.
    EXPECT_EQ(Add(kAnn, kCtiVoNet, "1234", &index), static_cast<CfgError>(60));
    EXPECT_EQ(index, IndexOf("1234", kBob, kCtiVoNet));
    // Every prefix-related row of the kind counts, probed or not.
    EXPECT_EQ(Add(kAnn, kCtiVoNet, "12", &index), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(index, IndexOf("1234", kBob, kCtiVoNet));
    EXPECT_EQ(Add(kAnn, kCtiVoNet, "123456"), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(Add(kAnn, kCtiVoNet, "50"), CFG_CONFLICTING_VALUE);
    // The same digits as another kind do not conflict, and refused adds leave the NET count at 6.
    EXPECT_EQ(Add(kAnn, kCtiVoUser, "12"), CFG_SUCCESS);  // another kind
    EXPECT_EQ(CtiVoNetNumberCount(), 6u);
}

TEST_F(VoNumbersTest, RefusedNumbersLeaveTheTable) {
    cPartyNumber excess{};
    EXPECT_EQ(CtiVoTabAddNumber(kBob, kCtiVoNet, Number("12a"), nullptr, nullptr), CFG_INVALID_VALUE);
    EXPECT_EQ(CtiVoTabAddNumber(kBob, kCtiVoNet, Number(""), nullptr, nullptr), CFG_OUT_OF_RANGE);
    EXPECT_EQ(CtiVoTabAddNumber(kBob, 4, Number("1"), nullptr, nullptr), CFG_INVALID_VALUE);
    EXPECT_EQ(CtiVoTabAddNumber(99, kCtiVoNet, Number("1"), nullptr, nullptr), static_cast<CfgError>(109));
    EXPECT_EQ(CtiVoTabAddNumber(kBob, kCtiVoNet, Number("Rivudidevid"), nullptr, nullptr), CFG_INVALID_VALUE);
    // 16 digits become 18 once "39" is put in front; the call fails and excess receives the
    // normalised digits.
    EXPECT_EQ(CtiVoTabAddNumber(kBob, kCtiVoNet, Number("1234567890123456"), nullptr, &excess),
              static_cast<CfgError>(356));
    EXPECT_EQ(std::string(excess.digits), "391234567890123456");
    // No refused number leaves a row behind.
    EXPECT_EQ(TabGet(kCtiVoTable)->GetRowCount(), 0u);
}

TEST_F(VoNumbersTest, NormalisationAndDisplayText) {
    cPartyNumber out{};
    bool truncated = true;
    // Type 0 digits "0612345678" become "390612345678", reported as not truncated.
    ASSERT_EQ(CtiVoNormalizeNumber(&static_cast<const cPartyNumber&>(Number("0612345678", 0)), &out, &truncated), 0);
    EXPECT_EQ(std::string(out.digits), "390612345678");
    EXPECT_FALSE(truncated);
    ASSERT_EQ(Add(kBob, kCtiVoUser, "0612345678"), CFG_SUCCESS);
    const cVoNumberRow& row = *CtiVoTabRow(0);
    EXPECT_EQ(std::string(row.number.digits), "390612345678");
    // The stored row keeps the normalised digits with npi 255, and its display text is the typed
    // form.
    EXPECT_EQ(+row.number.npi, 255);
    char text[32] = {};
    ASSERT_EQ(CtiVoRowNumberText(&row, text, sizeof text), 0);
    EXPECT_EQ(std::string(text), "0612345678");
    // The same text does not fit a 22-byte buffer, so the call fails.
    EXPECT_NE(CtiVoRowNumberText(&row, text, 22), 0);
}

TEST_F(VoNumbersTest, PhoneClientEntry) {
    // A phone-client name typed lower case is stored capitalised with "0005" after it, matching
    // bob's id 5 in four digits; the row gets qp 1 and displays the bare name.
    ASSERT_EQ(Add(kBob, kCtiVoUser, "rivudidevid"), CFG_SUCCESS);
    const cVoNumberRow& row = *CtiVoTabRow(0);
    EXPECT_EQ(std::string(row.number.digits), "Rivudidevid0005");
    EXPECT_EQ(+row.qpFlag, 1);
    char text[32] = {};
    ASSERT_EQ(CtiVoRowNumberText(&row, text, sizeof text), 0);
    EXPECT_EQ(std::string(text), "Rivudidevid");
    // Adding the name again in other case conflicts with the stored entry.
    EXPECT_EQ(Add(kBob, kCtiVoUser, "Rivudidevid"), static_cast<CfgError>(60));
    EXPECT_EQ(Set(0, 5, 0), CFG_OUT_OF_RANGE);
    uint8_t contact = 0;
    uint32_t length = 1;
    // The add also sets bob's preference field 24 to 1.
    ASSERT_EQ(UserPrefGetField(kBob, 24, &contact, &length), 0);
    EXPECT_EQ(contact, 1);
    // Never an item of the generated lists, though the list is on.
    EXPECT_TRUE(CtiVoUserListEnabled());
    EXPECT_EQ(CtiVoUserListCount(), 0u);
}

TEST_F(VoNumbersTest, ListsFollowTheUsersState) {
    ASSERT_EQ(Add(kBob, kCtiVoNet, "100"), CFG_SUCCESS);
    ASSERT_EQ(Add(kAnn, kCtiVoNet, "200"), CFG_SUCCESS);
    ASSERT_EQ(Add(kAnn, kCtiVoUser, "300"), CFG_SUCCESS);
    EXPECT_EQ(CtiVoNetListCount(), 2u);
    // Slot 0 of the item array is null and items start at 1, so a list of count n spans slots 0 to
    // n.
    EXPECT_EQ(CtiVoNetListItems()[0], nullptr);
    // bob's 100 comes first, normalised to "39100".
    EXPECT_EQ(std::string(reinterpret_cast<const cPartyNumber*>(CtiVoNetListItems()[1])->digits), "39100");
    uint32_t annRow = 0;
    ASSERT_EQ(UserFindById(kAnn, &annRow), 0);
    // Once ann is inactive, a rebuild drops her NET number from the list.
    UserStoreTest::Row(annRow).act = 0;  // ann inactive
    CtiVoRebuildNumberLists();
    EXPECT_EQ(CtiVoNetListCount(), 1u);
    EXPECT_TRUE(CtiVoUserListEnabled());
    EXPECT_EQ(CtiVoUserListCount(), 0u);
    // Capacity 4001: one slot per table row plus the unused slot 0.
    EXPECT_EQ(CtiVoNetListCapacity(), 4001u);

    // The user view: by user, NET before USER.
    uint32_t first = 0, last = 0, nets = 0, users = 0;
    // The user view sorts by user and puts NET before USER: bob's row is 0, ann's are 1 and 2.
    ASSERT_EQ(CtiVoTabFindUserRange(kAnn, &first, &last, &nets, &users), CFG_SUCCESS);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(last, 2u);
    EXPECT_EQ(nets, 1u);
    EXPECT_EQ(users, 1u);
    EXPECT_EQ(CtiVoTabFindUserRange(99, &first, &last, &nets, &users), static_cast<CfgError>(59));

    // Writing 0 into "used" removes the row with its counts.
    ASSERT_EQ(Set(IndexOf("100", kBob, kCtiVoNet), 1, 0), CFG_SUCCESS);
    EXPECT_EQ(TabGet(kCtiVoTable)->GetRowCount(), 2u);
    EXPECT_EQ(CtiVoNetListCount(), 0u);
    ASSERT_EQ(CtiVoTabDeleteUser(kAnn), CFG_SUCCESS);
    EXPECT_EQ(TabGet(kCtiVoTable)->GetRowCount(), 0u);
    // With no rows left the NET list reports disabled.
    EXPECT_FALSE(CtiVoNetListEnabled());
}

// A user's numbers among another user's ones all go in one delete of the
// user; the other user's numbers stay.
TEST_F(VoNumbersTest, DeleteUserRemovesEveryNumberOfTheUserOnly) {
    struct Entry {
        uint16_t user;
        uint8_t kind;
        const char* digits;
    } const entries[] = {{kAnn, kCtiVoUser, "100"}, {kBob, kCtiVoUser, "200"}, {kAnn, kCtiVoUser, "300"},
                         {kAnn, kCtiVoNet, "400"},  {kBob, kCtiVoNet, "500"},  {kAnn, kCtiVoUser, "600"}};
    for (const Entry& e : entries) ASSERT_EQ(Add(e.user, e.kind, e.digits), CFG_SUCCESS) << e.digits;
    ASSERT_EQ(CtiVoRowCount(), 6u);
    ASSERT_EQ(CtiVoTabDeleteUser(kAnn), CFG_SUCCESS);
    EXPECT_EQ(CtiVoRowCount(), 2u);
    for (const Entry& e : entries) {
        cPartyNumber prepared{};
        ASSERT_EQ(CtiVoPrepareNumber(e.user, e.kind, Number(e.digits), &prepared), CFG_SUCCESS) << e.digits;
        uint32_t index = 0;
        // A number is found again only when bob owns it, and then the row's owner is bob.
        const bool kept = CtiVoTabFindNumber(prepared, &index) == CFG_SUCCESS;
        EXPECT_EQ(kept, e.user == kBob) << e.digits;
        if (!kept) continue;
        const uint16_t owner = CtiVoTabRow(index)->user;
        EXPECT_EQ(owner, kBob) << e.digits;
    }
    // Null outputs are accepted; a user with no rows gives 59.
    EXPECT_EQ(CtiVoTabFindUserRange(kAnn, nullptr, nullptr, nullptr, nullptr), static_cast<CfgError>(59));
}

// The image has a gap at slots 1 and 2; loading packs the rows, sorts them by digits so 39111
// comes before 39555, sets npi to 255 although the image held 1, and counts each kind.
TEST_F(VoNumbersTest, LoadPacksSortsAndSetsThePlan) {
    std::vector<cVoNumberRow> image = EmptyImage();
    auto put = [&](uint32_t slot, const char* digits, uint8_t kind) {
        cVoNumberRow& r = BobsRow(image, slot, kind);
        r.number = Number(digits, 16);
        r.number.npi = 1;
    };
    put(0, "39555", kCtiVoNet);
    put(3, "39111", kCtiVoUser);  // behind a gap
    ASSERT_EQ(LoadImage(image), CFG_SUCCESS);
    EXPECT_EQ(TabGet(kCtiVoTable)->GetRowCount(), 2u);
    EXPECT_EQ(std::string(CtiVoTabRow(0)->number.digits), "39111");
    EXPECT_EQ(std::string(CtiVoTabRow(1)->number.digits), "39555");
    EXPECT_EQ(+CtiVoTabRow(0)->number.npi, 255);
    EXPECT_EQ(CtiVoNetNumberCount(), 1u);
    EXPECT_EQ(CtiVoUserNumberCount(), 1u);
}

// Rows that came from a file take part in the checks of the next add as
// rows added by command do.
TEST_F(VoNumbersTest, LoadedRowsTakePartInTheChecks) {
    std::vector<cVoNumberRow> image = EmptyImage();
    auto put = [&](uint32_t slot, const char* digits, uint8_t kind) {
        cVoNumberRow& r = BobsRow(image, slot, kind);
        // Numbers prepared as an add would prepare them, so loaded rows match added ones.
        ASSERT_EQ(CtiVoPrepareNumber(kBob, kind, Number(digits), &r.number), CFG_SUCCESS) << digits;
    };
    put(0, "1234", kCtiVoNet);
    put(1, "555", kCtiVoUser);
    ASSERT_EQ(LoadImage(image), CFG_SUCCESS);
    EXPECT_EQ(Add(kAnn, kCtiVoNet, "12"), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(Add(kAnn, kCtiVoNet, "123456"), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(Add(kAnn, kCtiVoUser, "5"), CFG_CONFLICTING_VALUE);
    // 555 is a USER number, so NET 55 is accepted; NET 5 then conflicts with this 55.
    EXPECT_EQ(Add(kAnn, kCtiVoNet, "55"), CFG_SUCCESS);  // 555 is of the other kind
    EXPECT_EQ(Add(kAnn, kCtiVoNet, "5"), CFG_CONFLICTING_VALUE);
}

TEST_F(VoNumbersTest, FindUserByNumberExactAndPrefix) {
    ASSERT_EQ(Add(kBob, kCtiVoNet, "1234"), CFG_SUCCESS);
    char name[33] = {};
    uint8_t kind = 0;
    cVoNumberRow row{};
    cPartyNumber key = Number("391234", 255);  // type 255: used as stored
    // In mode 0 the stored form "391234" with type 255 gives 352, while "1234" of type 0 is
    // normalised first and gives 354 with bob's name and the NET kind.
    EXPECT_EQ(CtiVoFindUserByNumber(0, &key, name, &kind, &row), 352);
    key = Number("1234", 0);
    key.npi = 0;  // normalised first
    EXPECT_EQ(CtiVoFindUserByNumber(0, &key, name, &kind, &row), 354);
    EXPECT_EQ(std::string(name), "bob");
    EXPECT_EQ(kind, kCtiVoNet);
    key = Number("3912", 255);
    // In mode 1 the prefix "3912" gives 353, the full "391234" gives 354 and the unrelated "4"
    // gives 352.
    EXPECT_EQ(CtiVoFindUserByNumber(1, &key, name, &kind, &row), 353);
    key = Number("391234", 255);
    EXPECT_EQ(CtiVoFindUserByNumber(1, &key, name, &kind, &row), 354);
    key = Number("4", 255);
    EXPECT_EQ(CtiVoFindUserByNumber(1, &key, name, &kind, &row), 352);
}

TEST_F(VoNumbersTest, InterfaceMarksAndSummary) {
    cPartyNumber n{};
    // With true a lower-case phone-client name is accepted and capitalised; with false it is
    // refused with 15, and an empty text gives 14.
    ASSERT_EQ(CtiVoParseNumber("rivudidevid", &n, true), 0);
    EXPECT_EQ(std::string(n.digits), "Rivudidevid");
    EXPECT_EQ(CtiVoParseNumber("Rivudidevid", &n, false), 15);
    EXPECT_EQ(CtiVoParseNumber("", &n, true), 14);

    for (const char* digits : {"111", "222"}) {
        ASSERT_EQ(CtiVoParseNumber(digits, &n, true), 0);
        ASSERT_EQ(CtiVoAddNumber("bob", &n, kCtiVoUser, nullptr, nullptr), 0);
    }
    ASSERT_EQ(CtiVoParseNumber("555", &n, false), 0);
    ASSERT_EQ(CtiVoAddNumber("bob", &n, kCtiVoNet, nullptr, nullptr), 0);
    // An unknown user name gives 109.
    EXPECT_EQ(CtiVoAddNumber("nobody", &n, kCtiVoNet, nullptr, nullptr), 109);
    ASSERT_EQ(CtiVoParseNumber("222", &n, true), 0);
    // 222 is a USER number, so setting it as current NET number gives 59.
    EXPECT_EQ(CtiVoSetNetNumberCurrent(kBob, &n), 59);
    ASSERT_EQ(CtiVoSetUserNumberCurrent(kBob, &n), 0);
    ASSERT_EQ(CtiVoSetUserNumberSeq(kBob, &n, 1), 0);
    // Clearing order 2, which no row holds, succeeds; 4 is past the last order and gives 14.
    EXPECT_EQ(CtiVoClearUserSeq(kBob, 2), 0);
    EXPECT_EQ(CtiVoClearUserSeq(kBob, 4), 14);

    cVoUserSummary summary;
    ASSERT_EQ(CtiVoGetUserSummary(kBob, kVoFormDial, &summary, false), 0);
    // The summary shows the only NET number 555, the current USER 222 with qp 1, and 222 as the
    // single contact.
    EXPECT_EQ(std::string(summary.currentNet.digits), "555");
    EXPECT_EQ(std::string(summary.currentUser.digits), "222");
    EXPECT_EQ(summary.currentUserQp, 1u);
    EXPECT_EQ(summary.contactCount, 1u);
    EXPECT_EQ(std::string(summary.contact[0].number.digits), "222");
    EXPECT_EQ(CtiVoGetUserSummary(0, kVoFormDial, &summary, false), 59);

    // Clearing order 1 leaves no contact numbers.
    ASSERT_EQ(CtiVoClearUserSeq(kBob, 1), 0);
    ASSERT_EQ(CtiVoGetUserSummary(kBob, kVoFormDial, &summary, false), 0);
    EXPECT_EQ(summary.contactCount, 0u);

    EXPECT_EQ(CtiVoDeleteUserNumber("ann", 0, &n), 59);
    // ann has no such number; bob's 222 is not a NET number; with kind 0 it is deleted, leaving
    // 111 and 555.
    EXPECT_EQ(CtiVoDeleteUserNumber("bob", kCtiVoNet, &n), 59);
    EXPECT_EQ(CtiVoDeleteUserNumber("bob", 0, &n), 0);
    EXPECT_EQ(CtiVoRowCount(), 2u);
    CtiVoDeleteUser(kBob);
    EXPECT_EQ(CtiVoRowCount(), 0u);

    uint8_t kind = 9;
    // "u" parses to the USER kind; an unknown kind value is named "UNKNOWN".
    EXPECT_EQ(CtiVoParseKind("u", &kind), 0);
    EXPECT_EQ(kind, kCtiVoUser);
    EXPECT_STREQ(CtiVoKindName(1), "NET");
    EXPECT_STREQ(CtiVoKindName(7), "UNKNOWN");
}

// "NumVoNet" and "NumVoUser" exist exactly while the table does: made empty
// with it, gone with it, a referenced one kept empty and taken again by the
// next table; making and dropping them marks no list changed.
TEST_F(VoNumbersTest, TheTableOwnsItsGeneratedLists) {
    const char* const names[] = {"NumVoNet", "NumVoUser"};
    // Builds "name/kind/type/count" for each existing list, or "bad name" when the lookups
    // disagree or a search from the found id finds a second list with that name.
    auto present = [&] {
        std::string text;
        for (const char* name : names) {
            const uint32_t id = ListFindByName(name, 0);
            uint8_t listId = 0, kind = 0, type = 0;
            uint32_t count = 99;
            if (id != 0 && (ListIdAndKindByName(name, &listId, &kind) != 0 ||
                            ListIdAndTypeByName(name, &listId, &type) != 0 || ListGetItemCount(id, &count) != 0 ||
                            ListFindByName(name, id) != 0))
                return std::string("bad ") + name;
            if (id != 0) text += std::string(text.empty() ? "" : " ") + name + "/" + std::to_string(kind) + "/" +
                                 std::to_string(type) + "/" + std::to_string(count);
        }
        return text;
    };
    const std::string both = "NumVoNet/3/23/0 NumVoUser/3/23/0";
    EXPECT_EQ(present(), both);  // made with the table
    // The modified flags are cleared here so the later check sees only what the delete, create and
    // add below changed.
    for (uint32_t id : {4100u, 4101u}) TabGet(id)->ClearModified();

    ASSERT_TRUE(TabDelete(kCtiVoTable));
    EXPECT_EQ(present(), "");
    ASSERT_TRUE(TabCreate(kCtiVoTable));
    EXPECT_EQ(present(), both);
    ASSERT_EQ(Add(kBob, kCtiVoNet, "100"), CFG_SUCCESS);
    EXPECT_EQ(CtiVoNetListCount(), 1u);
    for (uint32_t id : {4100u, 4101u}) EXPECT_FALSE(TabGet(id)->IsModified()) << id;

    // Referenced while the table goes: kept, empty, and the only one.
    const uint32_t net = ListFindByName("NumVoNet", 0);
    // A reference keeps NumVoNet through the table's delete, and the next table takes the same
    // list again.
    ASSERT_EQ(ListAddRef(net), 0);
    ASSERT_TRUE(TabDelete(kCtiVoTable));
    EXPECT_EQ(present(), "NumVoNet/3/23/0");
    ASSERT_TRUE(TabCreate(kCtiVoTable));
    EXPECT_EQ(present(), both);
    EXPECT_EQ(ListFindByName("NumVoNet", 0), net);
}

TEST_F(VoNumbersTest, WithoutTheTable) {
    ASSERT_TRUE(TabDelete(kCtiVoTable));
    cPartyNumber n = Number("1");
    EXPECT_EQ(CtiVoAddNumber("bob", &n, kCtiVoNet, nullptr, nullptr), 10);
    EXPECT_EQ(CtiVoGetUserRange(kBob, nullptr, nullptr, nullptr, nullptr), 59);
    EXPECT_EQ(CtiVoRowCount(), 0u);
    EXPECT_EQ(CtiVoNetListItems(), nullptr);
    EXPECT_EQ(CtiVoUserListCapacity(), 0u);
    EXPECT_FALSE(CtiVoUserHasNumber(kBob, &n, kCtiVoNet, nullptr));
}

}  // namespace

namespace {

// The views and generated lists after each change equal a rebuild of them.
struct VoSnapshot {
    // Item pointers of the two views and of both generated lists, compared as a whole.
    std::vector<const void*> text, user, net, own;
    bool operator==(const VoSnapshot&) const = default;
};

// Records the view rows for each used position and every list slot from 0 to the count, then each
// list's enabled flag as a pointer value, so one comparison covers all of it.
VoSnapshot Snapshot() {
    VoSnapshot s;
    const uint32_t used = TabGet(kCtiVoTable)->GetRowCount();
    for (uint32_t p = 0; p < used; ++p) {
        s.text.push_back(CtiVoTextViewRow(p));
        s.user.push_back(CtiVoUserViewRow(p));
    }
    for (uint32_t i = 0; i <= CtiVoNetListCount(); ++i) s.net.push_back(CtiVoNetListItems()[i]);
    for (uint32_t i = 0; i <= CtiVoUserListCount(); ++i) s.own.push_back(CtiVoUserListItems()[i]);
    s.net.push_back(reinterpret_cast<const void*>(uintptr_t{CtiVoNetListEnabled()}));
    s.own.push_back(reinterpret_cast<const void*>(uintptr_t{CtiVoUserListEnabled()}));
    return s;
}

TEST_F(VoNumbersTest, ChangesKeepTheViewsAndListsOfARebuild) {
    // Records the state left by a change, rebuilds views and lists from scratch and requires the
    // same state, so any change must keep them as a full rebuild would.
    const auto expectRebuilt = [](const char* step) {
        const VoSnapshot kept = Snapshot();
        CtiVoTabRebuildViews();
        CtiVoRebuildNumberLists();
        EXPECT_TRUE(kept == Snapshot()) << step;
    };
    // Numbers whose texts, users and kinds interleave, a phone client among them.
    const struct {
        uint16_t user;
        uint8_t kind;
        const char* digits;
    } adds[] = {{kAnn, kCtiVoNet, "500"},  {kBob, kCtiVoUser, "41"},  {kBob, kCtiVoNet, "700"},
                {kAnn, kCtiVoUser, "42"},  {kBob, kCtiVoUser, "9"},   {kAnn, kCtiVoNet, "6"},
                {kBob, kCtiVoNet, "800"},  {kAnn, kCtiVoUser, kCtiVoPhoneClient}};
    for (const auto& a : adds) {
        // The result is not checked; the comparison must hold whether the add is stored or
        // refused.
        Add(a.user, a.kind, a.digits);
        expectRebuilt(a.digits);
    }
    for (const char* digits : {"41", "700", "6"}) {
        // "6" is ann's NET number, "41" bob's USER number, "700" bob's NET number.
        const uint16_t user = std::strcmp(digits, "6") == 0 ? kAnn : kBob;
        const uint8_t kind = std::strcmp(digits, "41") == 0 ? kCtiVoUser : kCtiVoNet;
        ASSERT_EQ(CtiVoTabDeleteRowAt(IndexOf(digits, user, kind), true), CFG_SUCCESS) << digits;
        expectRebuilt(digits);
    }
    Add(kBob, kCtiVoNet, "1");
    expectRebuilt("1");
}

}  // namespace
