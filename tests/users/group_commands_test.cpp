// A, C, S and D GROUP with the USERS: member editor, run as typed lines on a
// factory configuration.
#include <gtest/gtest.h>

#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/group_table.h"
#include "users/user_service.h"

namespace {

// Substring test for outputs whose full text varies or is long.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Level handed to the fixture's driver; every command of these cases runs with it.
constexpr uint8_t kSuper = 4;

// Factory store with the three users bob, ann and joe, ready to be put into groups.
class GroupCommands : public FactoryStore {
protected:
    void SetUp() override {
        FactoryStore::SetUp();
        // A skipped or failed base set-up leaves no usable store, so the checks below would only
        // add failures.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(TabExists(kTabGroups));
        uint32_t row = 0;
        for (const char* name : {"bob", "ann", "joe"}) ASSERT_EQ(UserAdd(name, &row), 0) << name;
    }

    // Collects every pass of a line: it keeps sending empty lines while the session has more to
    // give, stopping when a question waits for an answer, so a listing comes back whole while a
    // question ends at its prompt; 200 passes bound the loop.
    std::string Cmd(const std::string& line) {
        std::string text;
        for (const CliPass& p : d.RunAll(line)) text += p.output;
        for (int i = 0; i < 200 && d.session.continuation && !d.session.IsAnswerHandler(); ++i)
            for (const CliPass& p : d.RunAll("")) text += p.output;
        return text;
    }
    // One empty pass, then the reply, the order each answer follows in these cases.
    std::string Answer(const std::string& line) {
        d.Run("");
        return Cmd(line);
    }
    // Yields 0 for a group that does not exist, since the count starts at 0 and the call's result
    // is not checked.
    static uint32_t Members(const char* group) {
        uint32_t n = 0;
        GroupMemberCountByName(group, &n);
        return n;
    }
    // Yields 0 for a missing user, for the same reason.
    static uint16_t Id(const char* name) {
        uint16_t id = 0;
        UserIdByName(name, &id);
        return id;
    }

    CliDriver d{kSuper};
};

// Reserved and forbidden names, a 33-character name and a duplicate are refused; "bob,-ann" leaves
// one member, and a refused add leaves neither the group nor any member behind.
TEST_F(GroupCommands, AddChecksTheNameAndIsAllOrNothing) {
    EXPECT_EQ(Cmd("A GROUP:ALL"),
              "\r\n\r\nINVALID GROUP NAME, \"*\", \"#\", \"N/A\", \"A\" AND \"ALL\" NAMES ARE RESERVED TO THE SYSTEM\r\n");
    EXPECT_EQ(Cmd("A GROUP:anonymous"), "\r\n\r\nINVALID/NOT ALLOWED GROUP NAME\r\n");
    EXPECT_TRUE(Has(Cmd("A GROUP:" + std::string(33, 'g')), "BAD LENGTH")) << Cmd("A GROUP:" + std::string(33, 'g'));
    EXPECT_TRUE(Has(Cmd("A GROUP:sales USERS:bob,-ann ACT:YES"), "COMMAND EXECUTED"));
    EXPECT_EQ(Members("sales"), 1u);
    EXPECT_TRUE(Has(Cmd("A GROUP:sales"), "ALREADY EXISTS"));
    // Clearing the modified marks here lets the later TabIsModified check see only the refused add
    // that follows.
    TabClearAllModified();
    EXPECT_EQ(Cmd("A GROUP:west USERS:ann FOO:1"), "\r\n\r\nUNKNOWN PARAMETER 'FOO:1'\r\n");
    EXPECT_FALSE(GroupExistsByName("west", nullptr));
    EXPECT_EQ(Members("west"), 0u);
    EXPECT_FALSE(TabIsModified(kTabGroups));
    EXPECT_TRUE(Has(Cmd("A GROUP:west ID:4"), "ID:4"));
    EXPECT_TRUE(Has(Cmd("A GROUP:west USERS:nobody"), "nobody"));
    EXPECT_FALSE(GroupExistsByName("west", nullptr));
}

// Bob joins ten groups, filling his list; adding sales with ann and bob then removes the whole new
// group, ann included.
TEST_F(GroupCommands, MemberOverflowRemovesTheNewGroup) {
    for (int i = 0; i < 10; ++i) {
        const std::string name = "g" + std::to_string(i) + "x";
        ASSERT_TRUE(Has(Cmd("A GROUP:" + name + " USERS:bob"), "COMMAND EXECUTED")) << name;
    }
    EXPECT_EQ(Cmd("A GROUP:sales USERS:ann,bob"),
              "\r\n\r\nUSER:bob GROUPs LIST OVERFLOW (MAX 10 GROUPs). 'GROUP:sales' NOT ADDED.\r\n");
    EXPECT_FALSE(GroupExistsByName("sales", nullptr));
    EXPECT_TRUE(Has(Cmd("A GROUP:sales"), "COMMAND EXECUTED"));
    // USERS:ALL adds every user whose list has room, so bob is left out; USERS:# empties the group
    // again.
    EXPECT_TRUE(Has(Cmd("S GROUP:sales USERS:ALL"), "COMMAND EXECUTED"));
    EXPECT_GE(Members("sales"), 3u);  // every user with room, bob has none
    EXPECT_TRUE(Has(Cmd("S GROUP:sales USERS:#"), "COMMAND EXECUTED"));
    EXPECT_EQ(Members("sales"), 0u);
}

// A setter on an empty table, with no parameter or on an unknown group is refused; with a too long
// DESCR the PICKUP before it is still stored.
TEST_F(GroupCommands, SetKeepsEarlierWords) {
    EXPECT_EQ(Cmd("S GROUP:sales ACT:YES"), "\r\n\r\nGROUPs TABLE IS EMPTY \r\n");
    ASSERT_TRUE(Has(Cmd("A GROUP:sales"), "COMMAND EXECUTED"));
    EXPECT_TRUE(Has(Cmd("S GROUP:sales"), "PARAMETER EXPECTED"));
    EXPECT_TRUE(Has(Cmd("S GROUP:east ACT:YES"), "GROUP NOT PRESENT"));
    EXPECT_TRUE(Has(Cmd("S GROUP:sales PICKUP:YES DESCR:" + std::string(71, 'd')), "BAD LENGTH"));
    const std::string text = Cmd("D GROUP:sales");
    EXPECT_TRUE(Has(text, "PICKUP:             YES\r\n")) << text;
    // GROUPE takes the same parameters and keeps a quoted description with its space.
    EXPECT_TRUE(Has(Cmd("S GROUPE:sales DESCR:\"two words\""), "COMMAND EXECUTED"));
    EXPECT_TRUE(Has(Cmd("D GROUPE:sales"), "DESCR:              two words\r\n"));
}

// Deletion names the count of users holding the group and asks; three wrong answers each ask
// again, and after them even Y leaves the group.
TEST_F(GroupCommands, ClearAsksWithTheReferences) {
    ASSERT_TRUE(Has(Cmd("A GROUP:sales USERS:bob,ann"), "COMMAND EXECUTED"));
    EXPECT_EQ(Cmd("C GROUP:east"), "\r\n\r\nGROUP NOT PRESENT 'east'\r\n");
    const std::string ask = Cmd("C GROUP:sales");
    EXPECT_EQ(ask,
              "\r\n\r\nYOU ASKED TO DELETE GROUP 'sales'.\r\n\r\nTHE GROUP IS CURRENTLY REFERRED IN 2 USERs.\r\n"
              "THESE REFERENCES WILL BE CLEARED.\r\nPROCEED ANYWAY (N/Y)?");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Answer("maybe"), "\r\nPROCEED (N/Y)?") << i;
    EXPECT_EQ(Answer("Y"), "\r\n\r\nCOMMAND NOT EXECUTED \r\n");
    EXPECT_TRUE(GroupExistsByName("sales", nullptr));
    Cmd("C GROUP:sales");
    EXPECT_EQ(Answer("N"), "\r\n\r\nCOMMAND NOT EXECUTED \r\n");
    Cmd("C GROUP:sales");
    EXPECT_EQ(Answer("YES"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_FALSE(GroupExistsByName("sales", nullptr));
    // Once the group is gone the deletion has cleared bob's reference to it, so removing it again
    // fails.
    EXPECT_EQ(UserRemoveGroup(Id("bob"), 1), 194);
    ASSERT_TRUE(Has(Cmd("A GROUP:solo"), "COMMAND EXECUTED"));
    // A group without members is asked about without the references paragraph.
    EXPECT_EQ(Cmd("C GROUP:solo"), "\r\n\r\nYOU ASKED TO DELETE GROUP 'solo'.\r\n\r\nPROCEED (N/Y)?");
}

// The summary pads the name to 33 columns, then ACT and PICKUP, then the member count; D GROUP:A
// writes each group's members one per line in either order.
TEST_F(GroupCommands, Listings) {
    const std::string empty = Cmd("D GROUP");
    EXPECT_TRUE(Has(empty, "GROUP:                           ACT:  PICKUP:  USERS:\r\n" + std::string(79, '-') + "\r\n"))
        << empty;
    EXPECT_TRUE(Has(empty, "*** NO GROUPs DEFINED ***")) << empty;
    ASSERT_TRUE(Has(Cmd("A GROUP:sales USERS:bob,ann ACT:YES"), "COMMAND EXECUTED"));
    ASSERT_TRUE(Has(Cmd("A GROUP:none"), "COMMAND EXECUTED"));
    const std::string list = Cmd("D GROUP");
    EXPECT_TRUE(Has(list, "sales" + std::string(28, ' ') + "YES   NO            2\r\n")) << list;
    const std::string one = Cmd("D GROUP:none");
    EXPECT_TRUE(Has(one, "GROUP:              none\r\n")) << one;
    EXPECT_TRUE(Has(one, "USERS:              \r\n" + std::string(79, '-') + "\r\n")) << one;
    const std::string all = Cmd("D GROUP:A");
    EXPECT_TRUE(Has(all, "USERS:              ann\r\n                    bob\r\n") ||
                Has(all, "USERS:              bob\r\n                    ann\r\n"))
        << all;
    // The extended listing writes PICKUP but no USERS line, and an extra word after D GROUP is
    // refused.
    const std::string ext = Cmd("D GROUPE");
    EXPECT_TRUE(Has(ext, "PICKUP:             NO\r\n" + std::string(79, '-') + "\r\n")) << ext;
    EXPECT_FALSE(Has(ext, "USERS:")) << ext;
    EXPECT_TRUE(Has(Cmd("D GROUP X"), "UNEXPECTED PARAMETER"));
}

}  // namespace
