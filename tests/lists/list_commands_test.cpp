// The LIST commands through the session: lists, items, displays, references
// and finds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/session_driver.h"
#include "list_store_fixture.h"
#include "lists/list_output.h"

namespace {

// Drives LIST commands through a CliDriver made at CLI_ADMIN level. Command keeps each pass's
// output apart, so a test can check how messages are split across passes; Joined runs the same
// loop and concatenates the outputs for whole-text checks.
class ListCommands : public ListStoreTest {
protected:
    // Runs a command line as the command loop does: the passes that wait or
    // have more output are called again with an empty line.
    std::vector<std::string> Command(const std::string& line)
    {
        std::vector<std::string> outputs;
        CliPass pass = d.Run(line);
        // The first pass's output is always kept, even when the command finishes in that pass.
        outputs.push_back(pass.output);
        // Only these two results feed another empty line; any other result ends the loop.
        // CLI_RESULT_REQUEST also ends it, so a delete or clear without -f stops at its prompt.
        // The 2000-pass cap stops a command that never stops asking.
        while ((pass.result == CLI_RESULT_WAIT_ANSWER || pass.result == CLI_RESULT_MORE_OUTPUT) &&
               outputs.size() < 2000) {
            pass = d.Run("");
            outputs.push_back(pass.output);
        }
        return outputs;
    }
    std::string Joined(const std::string& line)
    {
        // Joining loses the pass boundaries: the passes {"\r\n", "\r\nCOMMAND EXECUTED \r\n"}
        // become "\r\n\r\nCOMMAND EXECUTED \r\n", the shape every expected text below has.
        std::string all;
        for (const std::string& piece : Command(line))
            all += piece;
        return all;
    }
    static uint32_t Count(uint32_t listId)
    {
        // The result code of ListGetItemCount is ignored, so the count stays 0 if the call does
        // not write it.
        uint32_t count = 0;
        ListGetItemCount(listId, &count);
        return count;
    }
    bool Exists(const char* name)
    {
        // Only whether the name is found matters here; the id written into id is dropped.
        uint8_t id = 0;
        return ListExists(name, &id);
    }

    // RuleAndWrappedWriters also reads this driver's session and buffer directly.
    CliDriver d{CLI_ADMIN};
};

// The cases run in order against one store, so the duplicate check sees myList from the first
// case. 'MYLIST' is refused, which shows name matching ignores case.
TEST_F(ListCommands, CreateChecksInOrder)
{
    // 72 characters is refused by the description length check, both here and in the file loader's
    // tests.
    const std::string longDescription(72, 'd');
    const struct {
        std::string line;
        std::string expected;
    } cases[] = {
        {"LIST CREATE myList IN", "COMMAND EXECUTED "},
        {"LIST CREATE MYLIST IN", "INVALID NAME, LIST 'MYLIST' ALREADY EXISTS "},
        {"LIST CREATE NumClus IN", "INVALID LIST NAME "},
        {"LIST CREATE And IN", "INVALID LIST NAME "},
        {"LIST CREATE 1abc IN", "INVALID LIST NAME "},
        {"LIST CREATE abcdefghijk ICAUSE", "INVALID LIST NAME LENGTH FOR THIS LIST TYPE (MAX 10 CHARACTERs)"},
        {"LIST CREATE abcdefghijklmnopq IN", "INVALID LIST NAME LENGTH (MAX 16 CHARACTERs)"},
        {"LIST CREATE", "LIST 'Name' VALUE EXPECTED "},
        {"LIST CREATE x", "LIST 'Type' VALUE EXPECTED "},
        {"LIST CREATE x FOO", "INVALID LIST TYPE"},
        {"LIST CREATE x IN \"some text\" more", "UNEXPECTED PARAMETER 'more'"},
        {"LIST CREATE x IN " + longDescription, "INVALID LIST DESCRIPTION LENGTH "},
        {"LIST CREATE withText TXT \"\"", "COMMAND EXECUTED "},
    };
    // A creation that fails adds no list.
    for (const auto& c : cases)
        EXPECT_EQ(Joined(c.line), "\r\n\r\n" + c.expected + "\r\n") << c.line;
    EXPECT_TRUE(Exists("myList"));
    // Only myList and withText are created, so withText is list 2; its quoted "" argument gives it
    // an empty description.
    EXPECT_STREQ(ListGetDescription(2), "");
}

TEST_F(ListCommands, DeleteAsksAtMostThreeTimes)
{
    Joined("LIST CREATE myList IN");
    // The first pass asks for confirmation. The empty line that follows returns CLI_RESULT_REQUEST
    // and waits for the answer.
    EXPECT_EQ(d.Run("LIST DELETE myList").output, "\r\n\r\nYOU ARE GOING TO DELETE THE LIST:myList\r\nPROCEED (N/Y)?");
    EXPECT_EQ(d.Run("").result, CLI_RESULT_REQUEST);
    EXPECT_EQ(d.Run("maybe").output, "\r\nPROCEED (N/Y)?");
    d.Run("");
    EXPECT_EQ(d.Run("maybe").output, "\r\nPROCEED (N/Y)?");
    d.Run("");
    // After the third answer that is neither yes nor no, the command gives up with a bare "\r\n"
    // and CLI_RESULT_DONE, and the list is kept.
    const CliPass last = d.Run("maybe");
    EXPECT_EQ(last.output, "\r\n");
    EXPECT_EQ(last.result, CLI_RESULT_DONE);
    EXPECT_TRUE(Exists("myList"));

    // The list is named in another case here, and the delete still finds it.
    d.Run("LIST DELETE MYLIST");
    d.Run("");
    // "n" declines with only "\r\n"; "yes" at 683 confirms and deletes.
    EXPECT_EQ(d.Run("n").output, "\r\n");
    EXPECT_TRUE(Exists("myList"));
    d.Run("LIST DELETE MYLIST");
    d.Run("");
    EXPECT_EQ(d.Run("yes").output, "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_FALSE(Exists("myList"));

    Joined("LIST CREATE other IN");
    // -G is refused as an unknown option, while -f at 688 deletes without asking.
    EXPECT_EQ(Joined("LIST DELETE other -G"), "\r\n\r\nUNEXPECTED PARAMETER '-G'\r\n");
    EXPECT_EQ(Joined("LIST DELETE other -f"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_FALSE(Exists("other"));
    // With no list left at all, the message is NO LISTS DEFINED rather than a not-present message.
    EXPECT_EQ(Joined("LIST DELETE other"), "\r\n\r\nNO LISTS DEFINED\r\n");
}

TEST_F(ListCommands, RenameDescriptionEditable)
{
    Joined("LIST CREATE alpha IN");
    Joined("LIST CREATE b IN");
    // This builds the read-only PrivateIpAdd list used by the read-only cases below.
    ASSERT_EQ(ListBuildPrivateNetworks(), 0);
    const struct {
        const char* line;
        // "a" is refused as a list name.
        const char* expected;
    } cases[] = {
        {"LIST CREATE a IN", "INVALID LIST NAME "},
        {"LIST RENAME alpha ALPHA", "COMMAND EXECUTED "},
        {"LIST RENAME ALPHA b", "INVALID NAME, LIST 'b' ALREADY EXISTS "},
        {"LIST RENAME ALPHA", "NEW LIST 'Name' VALUE EXPECTED "},
        {"LIST RENAME PrivateIpAdd x", "LIST IS READ ONLY: IT CANNOT BE EITHER DELETED OR RENAMED"},
        {"LIST RENAME 1 x", "LIST NOT PRESENT "},
        {"LIST DESCRIPTION alpha \"first list\"", "COMMAND EXECUTED "},
        {"LIST DESCRIPTION PrivateIpAdd x", "LIST IS READ ONLY: DESCRIPTION CANNOT BE CHANGED"},
        {"LIST EDITABLE alpha maybe", "INVALID VALUE 'maybe'"},
        {"LIST EDITABLE alpha", "INVALID VALUE ' '"},
        {"LIST EDITABLE alpha YES", "COMMAND EXECUTED "},
        {"LIST EDITABLE PrivateIpAdd NO", "LIST IS READ ONLY: IT CANNOT BE EDITABLE"},
        {"LIST INIT now", "UNEXPECTED PARAMETER 'now'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Joined(c.line), std::string("\r\n\r\n") + c.expected + "\r\n") << c.line;
    EXPECT_STREQ(ListGetDescription(1), "first list");
    EXPECT_EQ(Record(1).editable, 1);
    char name[17] = {};
    ListGetName(1, name, sizeof name);
    // The rename of alpha to ALPHA is accepted even though the names differ only in case, and the
    // stored name takes the new case.
    EXPECT_STREQ(name, "ALPHA");
}

TEST_F(ListCommands, AddAndClearItemsOneMessageEach)
{
    Joined("LIST CREATE nums IN");
    // A duplicate within the same command is refused on its own pass and the other items still go
    // in, so the list holds 123 and 456.
    EXPECT_EQ(Command("A LIST:nums 123 123 456"),
              (std::vector<std::string>{"\r\n",
                                        "\r\nITEM '123' ALREADY EXISTS OR CONFLICTS WITH AN ITEM ALREADY PRESENT\r\n",
                                        "\r\nCOMMAND EXECUTED \r\n"}));
    EXPECT_EQ(Count(1), 2u);
    // Every item refused: no closing message.
    EXPECT_EQ(Joined("A LIST:1 123 abc!"),
              "\r\n\r\nITEM '123' ALREADY EXISTS OR CONFLICTS WITH AN ITEM ALREADY PRESENT\r\n"
              "\r\nINVALID ITEM 'abc!'\r\n");
    // Ids 0 and 251 fall outside 1..250, the Max-Lists of 250 shown in the table header, and are
    // reported as invalid names.
    EXPECT_EQ(Joined("A LIST:0 1"), "\r\n\r\nINVALID LIST NAME \r\n");
    EXPECT_EQ(Joined("A LIST:251 1"), "\r\n\r\nINVALID LIST NAME \r\n");
    EXPECT_EQ(Joined("A LIST: 1"), "\r\n\r\nBAD VALUE 'LIST:'\r\n");
    EXPECT_EQ(Joined("A LIST:nums"), "\r\n\r\nITEM VALUE EXPECTED \r\n");
    ASSERT_EQ(ListBuildPrivateNetworks(), 0);
    EXPECT_EQ(Joined("A LIST:PrivateIpAdd 1.2.3.4"),
              "\r\n\r\nLIST IS READ ONLY: ITEMS CANNOT BE EITHER ADDED OR CLEARED\r\n");

    // Removing a missing item reports it and goes on; 123 is still removed, so COMMAND EXECUTED
    // follows and one item is left.
    EXPECT_EQ(Joined("C LIST:nums 999 123"), "\r\n\r\nITEM '999' NOT PRESENT \r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(Count(1), 1u);
    EXPECT_EQ(Joined("C LIST:nums"), "\r\n\r\nITEM VALUE EXPECTED \r\n");
    // -F clears without asking, so the next clear finds the list empty instead of prompting.
    EXPECT_EQ(Joined("LIST CLEAR nums -F"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(Joined("LIST CLEAR nums"), "\r\n\r\nLIST IS EMPTY \r\n");
    Joined("A LIST:nums 77");
    // Without -F the clear asks first, and "Y" confirms it.
    EXPECT_EQ(d.Run("LIST CLEAR NUMS").output,
              "\r\n\r\nYOU ARE GOING TO DELETE ALL ITEMs FROM THE LIST:NUMS\r\nPROCEED (N/Y)?");
    d.Run("");
    EXPECT_EQ(d.Run("Y").output, "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_TRUE(ListIsEmpty(1));
}

TEST_F(ListCommands, ListTableAndContent)
{
    ASSERT_EQ(ListBuildPrivateNetworks(), 0);
    Joined("LIST CREATE nums IN");
    Joined("A LIST:nums 123 456 789 1000");
    Joined("LIST CREATE b IN");
    Joined("LIST CREATE C IN");
    ASSERT_NE(Joined("LIST CREATE AAB IN").find("COMMAND EXECUTED"), std::string::npos);
    ASSERT_NE(Joined("LIST CREATE A_B IN").find("COMMAND EXECUTED"), std::string::npos);
    const std::string table = Joined("D LIST");
    EXPECT_NE(table.find("Max-Lists : 250     Max-Items :   4000     Max-Resources :    706,560 (byte)\r\n"),
              std::string::npos);
    EXPECT_NE(table.find(" Id Name             Type   Description                Edt St RefN. First  Numb\r\n"),
              std::string::npos);
    // The factory list occupies id 1, with first item row 1 and 4 items.
    EXPECT_NE(table.find("\r\n  1 PrivateIpAdd     IR     Automatically_generated...     R      0      1      4\r\n"),
              std::string::npos);
    // Sorted by item type, then by name with letters folded to lower case,
    // so '_' sorts before the letters.
    EXPECT_LT(table.find(" A_B "), table.find(" AAB "));
    EXPECT_LT(table.find(" AAB "), table.find(" b "));
    EXPECT_LT(table.find(" b "), table.find(" C "));
    EXPECT_LT(table.find(" C "), table.find(" nums "));
    EXPECT_LT(table.find(" nums "), table.find(" PrivateIpAdd "));
    EXPECT_NE(table.rfind("RU:Rules                        MR:Master Rules\r\n" + std::string(81, '-') + "\r\n"),
              std::string::npos);
    EXPECT_NE(Joined("D LIST TXT").find("*** NO LISTs DEFINED ***"), std::string::npos);

    // Items are shown three to a line after a 5-space indent, each padded to 24 characters. They
    // are ordered as text, so "1000" comes before "123".
    const std::string content = Joined("D LIST:nums");
    EXPECT_NE(content.find("LIST:nums                 - IN                - Ref-Numb:0     Items-Numb:4     \r\n" +
                           std::string(5, ' ') + std::string(74, '-') + "\r\n" + "     " +
                           "1000                    123                     456                     \r\n" +
                           "     789                     \r\n"),
              std::string::npos)
        << content;
    // A type filter that does not match the list's type gives NO 'IP' LIST DEFINED instead of the
    // content.
    EXPECT_EQ(Joined("D LIST:nums IP"), "\r\n\r\nNO 'IP' LIST DEFINED\r\n");
    EXPECT_EQ(Joined("D LIST:nums x"), "\r\n\r\nUNEXPECTED PARAMETER 'x'\r\n");
    EXPECT_EQ(Joined("D ITEM x"), "\r\n\r\nUNEXPECTED PARAMETER 'x'\r\n");
    const std::string items = Joined("D ITEM");
    EXPECT_NE(items.find("Item   List Type   Value\r\n"), std::string::npos);
    // PrivateIpAdd takes item rows 1 to 4, so nums is list 2 and its first row, 5, holds 1000, its
    // first item in list order.
    EXPECT_NE(items.find("     5    2 IN     1000\r\n"), std::string::npos) << items;
}

// An EC list shows its clusters by name, sorted by name, six to a line.
TEST_F(ListCommands, ClusterListShowsItsClustersByName)
{
    // Each cluster must exist before an EC list can take it. Every step must report COMMAND
    // EXECUTED for the display check to mean anything.
    for (const char* line : {"A CTICL CLUS:zeta", "A CTICL CLUS:Alpha", "A CTICL CLUS:mid", "LIST CREATE ec EC",
                             "A LIST:ec zeta mid Alpha"})
        ASSERT_NE(Joined(line).find("COMMAND EXECUTED"), std::string::npos) << line;
    const std::string items = "LIST:ec                   - EC                - Ref-Numb:0     Items-Numb:3     \r\n" +
                              std::string(5, ' ') + std::string(74, '-') + "\r\n" +
                              "     Alpha       mid         zeta        \r\n";
    // The named form, the all-lists form filtered to EC, and the plain all-lists form must each
    // contain the same block for this list.
    for (const char* line : {"D LIST:ec", "D LIST:A EC", "D LIST:A"}) {
        const std::string shown = Joined(line);
        EXPECT_NE(shown.find(items), std::string::npos) << line << "\n" << shown;
    }
}

// The find shows a matched cluster number with the number in 33 columns and
// the cluster name as it is.
TEST_F(ListCommands, ClusterNumberFindLeavesTheNameUnpadded)
{
    ASSERT_NE(Joined("A CTICL CLUS:c1").find("COMMAND EXECUTED"), std::string::npos);
    ASSERT_NE(Joined("LIST CREATE cl CLNUM").find("COMMAND EXECUTED"), std::string::npos);
    ASSERT_NE(Joined("A LIST:cl 123,c1").find("COMMAND EXECUTED"), std::string::npos);
    // "Number" plus 27 spaces and "123" plus 30 spaces both fill 33 columns; the cluster name
    // follows with no padding.
    EXPECT_EQ(Joined("F LIST:cl 123"), "\r\n\r\nLIST:cl (CLNUM), THE ITEM '123' IS PRESENT\r\n     " +
                                           std::string("Number") + std::string(27, ' ') + "CtiCluster\r\n     123" +
                                           std::string(30, ' ') + "c1\r\n");
}

// A number-to-text find cuts a text of 50 characters or more to 50 and "...".
TEST_F(ListCommands, NumberTextFindCutsLongTexts)
{
    ASSERT_NE(Joined("LIST CREATE t IN2T").find("COMMAND EXECUTED"), std::string::npos);
    const std::string heading = "\r\n   Number" + std::string(27, ' ') + "Text\r\n   ";
    const struct {
        const char* number;
        size_t length;
        std::string shown;
    } cases[] = {
        {"123", 49, std::string(49, 'a')},
        {"124", 50, std::string(50, 'a') + "..."},
        {"125", 51, std::string(50, 'a') + "..."},
    };
    for (const auto& c : cases) {
        // A number-to-text item is written as the number, a comma, and the text.
        const std::string item = std::string(c.number) + "," + std::string(c.length, 'a');
        ASSERT_NE(Joined("A LIST:t " + item).find("COMMAND EXECUTED"), std::string::npos) << item;
        EXPECT_EQ(Joined(std::string("F LIST:t ") + c.number),
                  "\r\n\r\nLIST:t (IN2T), THE ITEM '" + std::string(c.number) + "' IS PRESENT" + heading +
                      c.number + std::string(30, ' ') + c.shown + "\r\n")
            << c.length;
    }
}

TEST_F(ListCommands, ReferencesOfARuleList)
{
    Joined("LIST CREATE nums IN");
    Joined("LIST CREATE r1 RU");
    // Adding nums as an item of the rule list r1 raises nums' Ref-Numb from 0 to 1.
    EXPECT_EQ(Joined("A LIST:r1 nums"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    const std::string refs = Joined("LIST REFERENCES nums");
    EXPECT_NE(refs.find("LIST:nums                 - IN                - Ref-Numb:1     Items-Numb:0     \r\n"
                        "   " + std::string(76, '-') + "\r\n   REFERRED IN: \r\n   - LIST:r1\r\n"),
              std::string::npos)
        << refs;
    EXPECT_EQ(refs.find("NO REFERENCEs FOUND"), std::string::npos);
    // Even -F does not delete a list that is still referred to; the refusal starts the output and
    // nums remains.
    const std::string refused = Joined("LIST DELETE nums -F");
    EXPECT_EQ(refused.rfind("\r\n\r\nLIST:nums CANNOT BE DELETED BECAUSE IT IS STILL   REFERRED IN: \r\n", 0), 0u)
        << refused;
    EXPECT_TRUE(Exists("nums"));
    const std::string notUsed = Joined("LIST REFERENCES r1");
    EXPECT_EQ(notUsed.substr(notUsed.size() - 18), "   NOT REFERRED.\r\n");
    const std::string all = Joined("D LIST REF");
    // In the all-lists form, r1's NOT REFERRED line comes before the line that names r1 under
    // nums.
    EXPECT_LT(all.find("   NOT REFERRED."), all.find("   - LIST:r1"));
    EXPECT_EQ(Joined("C LIST:r1"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    // Clearing r1 drops its item, which releases the reference, so nums (list 1) is no longer in
    // use.
    EXPECT_FALSE(ListIsInUse(1));
}

TEST_F(ListCommands, Finds)
{
    Joined("LIST CREATE pfx IN");
    Joined("A LIST:pfx 0212*");
    Joined("LIST CREATE ips IP");
    Joined("A LIST:ips 10.0.0.1");
    // With LISTE, "02" is a partial match of the prefix 0212*, while "0212345" matches it fully.
    // Both forms show the matching stored number.
    EXPECT_EQ(Joined("F LISTE:pfx 02"),
              "\r\n\r\nINCOMPLETE MATCH: THE ITEM '02' IS ONLY PARTIALLY PRESENT\r\n     Matching Number:0212*\r\n");
    EXPECT_EQ(Joined("F LISTE:pfx 0212345"),
              "\r\n\r\nFULL MATCH: THE ITEM '0212345' IS PRESENT\r\n     Matching Number:0212*\r\n");
    EXPECT_EQ(Joined("F LISTE:pfx 123 TXT"),
              "\r\n\r\nINVALID ITEM TYPE, ONLY 'IN' (ISDN Numbers) or 'INP' (ISDN Numbers CG/CD Pair) TYPE IS "
              "ALLOWED\r\n");
    // On a list that is not of type IN, a LISTE find needs an item type to be given.
    EXPECT_EQ(Joined("F LISTE:ips 0612"), "\r\n\r\nPARAMETER '<Item-Type>' EXPECTED \r\n");
    EXPECT_EQ(Joined("F LIST:pfx 0212777"),
              "\r\n\r\nLIST:pfx (IN), THE ITEM '0212777' IS PRESENT\r\n     Matching Number:0212*\r\n");
    EXPECT_EQ(Joined("F LIST:ips 10.0.0.2"), "\r\n\r\nLIST:ips (IP), ITEM '10.0.0.2' NOT FOUND\r\n");
    // LIST:A searches every list and gives one message per list, in the order they were created.
    // "123" is not a valid IP, so the ips list reports a bad value instead of not found.
    EXPECT_EQ(Joined("F LIST:A 123"),
              "\r\n\r\nLIST:pfx (IN), ITEM '123' NOT FOUND\r\n"
              "\r\nLIST:ips (IP), BAD ITEM VALUE FOR TYPE 'IP'\r\n");
    EXPECT_EQ(Joined("F LIST:A 10.0.0.1 IP"),
              "\r\n\r\nLIST:pfx (IN), ITEM TYPE INCOMPATIBLE WITH LIST TYPE\r\n"
              "\r\nLIST:ips (IP), THE ITEM '10.0.0.1' IS PRESENT\r\n");
    EXPECT_EQ(Joined("F LIST:pfx"), "\r\n\r\nPARAMETER '<Item>' EXPECTED \r\n");
    EXPECT_EQ(Joined("F LIST:pfx 1 INR"), "\r\n\r\nPARAMETER '<ChkField>' EXPECTED \r\n");
    EXPECT_EQ(Joined("F LIST:pfx 1 OPC Remote"), "\r\n\r\nINVALID VALUE 'Remote'\r\n");
}

TEST_F(ListCommands, RuleAndWrappedWriters)
{
    d.Run("");
    cTextStream& out = d.session.out;
    const std::string rule = std::string(70, 'a') + "." + std::string(10, 'b');
    out.Clear();
    d.session.listCmd.column = 1;
    d.session.AppendRuleItem(out, rule.c_str());
    // The 81-character rule breaks after the '.' at 71 characters and continues on a new line
    // indented by 5 spaces. The output is read from d.buffer for out.GetLength() bytes.
    EXPECT_EQ(std::string(d.buffer.data(), out.GetLength()),
              std::string(70, 'a') + ".\r\n     " + std::string(10, 'b'));
    out.Clear();
    d.session.listCmd.column = 1;
    const std::string text(80, 't');
    d.session.AppendWrappedItem(out, text.c_str(), 3, 26);
    d.session.AppendWrappedItem(out, "x", 3, 26);
    // The 80-character text fills 76 columns from column 1. The remaining 4 continue after 26
    // spaces, and the next item starts a new line indented by 3.
    EXPECT_EQ(std::string(d.buffer.data(), out.GetLength()),
              std::string(76, 't') + "\r\n" + std::string(26, ' ') + "tttt\r\n   x");
}

}  // namespace
