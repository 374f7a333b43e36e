// The mail-default texts: what SYS and AUTO stand for, the wrapping of long
// senders and the refusals that leave the stream untouched.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cmd/system/mail_defaults.h"
#include "common/text/text_stream.h"
#include "confdb/general/general_blocks.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"

namespace {

class MailDefaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
        // Each test writes into a freshly bound buffer, so Text() holds only what that test
        // appended.
        stream.Bind(buffer, sizeof buffer);
    }
    void TearDown() override { CfgTerm(); }

    // The length is passed by value, so whatever SysSetParam writes back to it never reaches the
    // caller.
    static void SetSystem(uint16_t paramId, const void* data, uint32_t length)
    {
        ASSERT_EQ(SysSetParam(kSysGeneralBlock, paramId, data, &length), CFG_SUCCESS);
    }

    // The selector is zeroed first and strncpy copies at most size-1 bytes, so the text always
    // stays terminated.
    static cMailAddrSel Selector(uint8_t mode, const char* text)
    {
        cMailAddrSel s{};
        s.mode = mode;
        std::strncpy(s.text, text, sizeof s.text - 1);
        return s;
    }

    std::string Text() { return std::string(stream.Finish()); }

    char buffer[1024] = {};
    char scratch[512] = {};
    cTextStream stream;
};

TEST_F(MailDefaults, SendersShowWhatTheyStandFor)
{
    cMailAddrSel system = Selector(cMailAddrSel::kList, "sys@zvk.it");
    SetSystem(kSysMailFrom, &system, sizeof system);
    char out[200];
    const cMailAddrSel sys = Selector(cMailAddrSel::kSys, "");
    // SYS resolves to the stored system sender, shown in parentheses. A list-mode sender shows its
    // own address.
    EXPECT_EQ(SysCmdFormatMailFrom(kMailOwnerGeneral, kSysCfMailFrom, &sys, out, sizeof out), 0);
    EXPECT_STREQ(out, "SYS (sys@zvk.it)");
    EXPECT_EQ(SysCmdFormatMailFrom(kMailOwnerGeneral, kSysMailFrom, &system, out, sizeof out), 0);
    EXPECT_STREQ(out, "sys@zvk.it");
    const cMailAddrSel third = Selector(cMailAddrSel::kOther, "");
    // The IP-ban owner shows DFT for this mode, while the general owner refuses it with 15. A null
    // or zero-sized output returns 17.
    EXPECT_EQ(SysCmdFormatMailFrom(kMailOwnerIpBan, 0, &third, out, sizeof out), 0);
    EXPECT_STREQ(out, "DFT");
    EXPECT_EQ(SysCmdFormatMailFrom(kMailOwnerGeneral, kSysMailFrom, &third, out, sizeof out), 15);
    EXPECT_EQ(SysCmdFormatMailFrom(kMailOwnerGeneral, kSysMailFrom, &sys, nullptr, 10), 17);
    EXPECT_EQ(SysCmdFormatMailFrom(kMailOwnerGeneral, kSysMailFrom, &sys, out, 0), 17);
}

TEST_F(MailDefaults, AnOwnerWithoutAnAddressAppendsNothing)
{
    // A mode the alerts have no address for.
    const cMailAddrSel other = Selector(cMailAddrSel::kOther, "");
    // The label is written first, so the check below proves the refusal leaves the stream as it
    // was.
    stream.AppendText("MAIL-FROM: ");
    EXPECT_NE(SysCmdAppendMailFrom(kMailOwnerAlert, 0, &other, stream, 11, scratch, sizeof scratch), 0);
    EXPECT_EQ(Text(), "MAIL-FROM: ");
}

TEST_F(MailDefaults, LongSendersWrapUnderTheirLabel)
{
    // The stored sender is this 69-character address plus "x", 70 in all.
    const std::string address = std::string(64, 'a') + "@b.it";  // 69 characters
    const cMailAddrSel sender = Selector(cMailAddrSel::kList, (address + "x").c_str());
    SetSystem(kSysMailFrom, &sender, sizeof sender);
    // Starting at column 18, the first piece takes 61 characters up to column 79; the remaining 9
    // go on a new line indented 18 blanks.
    EXPECT_EQ(SysCmdAppendMailFrom(kMailOwnerGeneral, kSysMailFrom, &sender, stream, 18, scratch, sizeof scratch),
              0);
    const std::string text = address + "x";
    EXPECT_EQ(Text(), text.substr(0, 61) + "\r\n" + std::string(18, ' ') + text.substr(61));
}

TEST_F(MailDefaults, RecipientsListsAndBodiesOfTheSystem)
{
    char to[129] = "ops@zvk.it";
    // The whole 129-byte buffer is stored, terminator and zero padding included.
    SetSystem(kSysMailTo, to, sizeof to);
    const uint8_t sms = 1;
    SetSystem(kSysMailBody, &sms, 1);

    // "sys" in lower case resolves to the system recipient, and an empty recipient appends
    // nothing, as the double bar shows. List 254 appears as "SYS (#)" and list 0 as "#". Body 255
    // follows the stored system body (1, shown SMS-LIKE), and body 0 appears as STANDARD.
    EXPECT_EQ(SysCmdAppendMailTo("sys", stream, 18, scratch, sizeof scratch), 0);
    stream.AppendChar('|');
    EXPECT_EQ(SysCmdAppendMailTo("", stream, 18, scratch, sizeof scratch), 0);
    stream.AppendChar('|');
    EXPECT_EQ(SysCmdAppendMailToList(254, stream, scratch, sizeof scratch, false), 0);
    stream.AppendChar('|');
    EXPECT_EQ(SysCmdAppendMailToList(0, stream, scratch, sizeof scratch, true), 0);
    stream.AppendChar('|');
    EXPECT_EQ(SysCmdAppendMailBody(kMailOwnerGeneral, 255, stream), 0);
    stream.AppendChar('|');
    EXPECT_EQ(SysCmdAppendMailBody(kMailOwnerGeneral, 0, stream), 0);
    EXPECT_EQ(Text(), "SYS (ops@zvk.it)||SYS (#)|#|SYS (SMS-LIKE)|STANDARD");
    // Without a scratch buffer the list cannot be written, and 17 is returned.
    EXPECT_EQ(SysCmdAppendMailToList(1, stream, nullptr, 0, false), 17);
}

}  // namespace
