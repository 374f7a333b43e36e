// A, C and S DISA SERVICE run as typed lines on a factory configuration with
// the resource CtiDisa-1: the parameter parser and its MODE rules, the
// warnings, the undo of a failing add, the calling-number and sub-service
// list steps and the questions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "confdb/ports/cti_port_records.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/services/disa_service.h"

namespace {

constexpr uint8_t kSuper = 4;
constexpr uint16_t kCtiDisaType = 617;

class DisaCommands : public FactoryStore {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        FactoryStore::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(ResAdd(kCtiDisaType, 1, 0), CFG_SUCCESS);
        ASSERT_TRUE(TabExists(kDisaServiceTable));
    }

    // A line with every page of its output.
    std::string Cmd(const std::string& line) {
        std::string text;
        for (const CliPass& p : d.RunAll(line)) text += p.output;
        return text;
    }
    // The answer to a question: the empty pass, then the typed line.
    std::string Answer(const std::string& line) {
        d.Run("");
        return Cmd(line);
    }

    static bool Exists(const char* name) {
        uint32_t row = 0;
        return CtiDisaFindService(name, &row) == CFG_SUCCESS;
    }
    static cDisaService Service(const char* name) {
        uint32_t row = 0;
        cDisaService s{};
        EXPECT_EQ(CtiDisaFindService(name, &row), CFG_SUCCESS) << name;
        CtiDisaServiceGetRecord(row, &s, sizeof s);
        return s;
    }

    CliDriver d{kSuper};
};

TEST_F(DisaCommands, DefaultServiceRefusesNumbersAndDelete) {
    EXPECT_EQ(Cmd("S DISA SERVICE:Default CDI:123"), "\r\n\r\nDISA 'Default' SERVICE CANNOT HAVE CALLED NUMBER\r\n");
    EXPECT_EQ(Cmd("S DISA SERVICE:Default CGI:123"), "\r\n\r\nDISA 'Default' SERVICE CANNOT HAVE CALLING NUMBER\r\n");
    EXPECT_EQ(Cmd("S DISA SERVICE:Default CGI:#"), "\r\n\r\nUNKNOWN PARAMETER 'CGI:#'\r\n");
    EXPECT_EQ(Cmd("C DISA SERVICE:Default"), "\r\n\r\nDISA 'Default' SERVICE CANNOT BE DELETED\r\n");
    EXPECT_EQ(Cmd("S DISA SERVICE:Default"), "\r\n\r\nPARAMETER EXPECTED \r\n");
    EXPECT_EQ(Cmd("S DISA SERVICE:Nobody MAX-CALLS:3"), "\r\n\r\nDISA 'SERVICE:Nobody' NOT PRESENT \r\n");
}

TEST_F(DisaCommands, ModeWarningsAndModeRules) {
    EXPECT_EQ(Cmd("A DISA SERVICE:Shop MODE:ACD"),
              "\r\n\r\nWARNING: 'MAX-LOOPS' PARAMETER RE-SET TO 99 (DEFAULT VALUE FOR MODE:ACD)\r\n"
              "COMMAND EXECUTED\r\n");
    EXPECT_EQ(Cmd("A DISA SERVICE:Shop2 MODE:ACD MAX-LOOPS:5"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(int(Service("Shop2").maxLoops), 5);
    EXPECT_EQ(Cmd("A DISA SERVICE:Shop MODE:DISA"), "\r\n\r\nDISA SERVICE ALREADY EXISTS \r\n");

    // A failing word removes the new service and the table's modified state.
    TabClearAllModified();
    EXPECT_EQ(Cmd("A DISA SERVICE:Intro MODE:INTRO ROUTING:PREFIX"),
              "\r\n\r\nUNKNOWN PARAMETER 'ROUTING:PREFIX'\r\n");
    EXPECT_FALSE(Exists("Intro"));
    EXPECT_FALSE(TabIsModified(kDisaServiceTable));

    // S keeps the words before the failing one; MODE changes the rules of
    // the words after it.
    EXPECT_TRUE(Cmd("S DISA SERVICE:Shop MAX-CALLS:7 DISC-CAUSE:81,90").find("UNKNOWN PARAMETER") !=
                std::string::npos);
    EXPECT_EQ(int(Service("Shop").maxCalls), 7);
    EXPECT_EQ(Cmd("S DISA SERVICE:Shop MODE:INTRO DISC-CAUSE:8a,9F"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(Service("Shop").discCause[0], 0x8A);
    EXPECT_EQ(Service("Shop").discCause[1], 0x9F);

    const struct {
        const char* line;
        const char* part;
    } bad[] = {
        {"S DISA SERVICE:Shop MAX-CALLS:65535", "'MAX-CALLS:65535'"},
        {"S DISA SERVICE:Shop MAX-CALLS:x", "'MAX-CALLS:x'"},
        {"S DISA SERVICE:Shop DISC-CAUSE:81", "'DISC-CAUSE:81'"},
        {"S DISA SERVICE:Shop INTRO:NINECHARS", "'INTRO:NINECHARS'"},
        {"S DISA SERVICE:Shop XYZ:1", "UNKNOWN PARAMETER 'XYZ:1'"},
    };
    for (const auto& c : bad) EXPECT_NE(Cmd(c.line).find(c.part), std::string::npos) << c.line;
    EXPECT_EQ(Cmd("S DISA SERVICE:Shop MAX-CALLS:NOMAX"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(int(Service("Shop").maxCalls), 0xFFFF);
}

TEST_F(DisaCommands, CalledNumberConflictNamesTheOtherService) {
    Cmd("A DISA SERVICE:Sales CDI:800*");
    Cmd("A DISA SERVICE:Help");
    EXPECT_EQ(Cmd("S DISA SERVICE:Help CDI:800"),
              "\r\n\r\nCONFLICTING VALUE, CALLED NUMBER CONFLICTS WITH THE ONE SET IN SERVICE:Sales\r\n");
    EXPECT_EQ(Cmd("S DISA SERVICE:Sales CDI:DISABLED"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(Cmd("S DISA SERVICE:Help CDI:800"), "\r\n\r\nCOMMAND EXECUTED \r\n");
}

TEST_F(DisaCommands, CallingNumberListGoesOnAfterAFailingItem) {
    Cmd("A DISA SERVICE:Shop");
    const std::string text = Cmd("S DISA SERVICE:Shop CGI:111,-222,+333");
    EXPECT_EQ(text, "\r\n\r\nCGI '222' NOT PRESENT\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(int(Service("Shop").callingCount), 2);
    EXPECT_EQ(Cmd("S DISA SERVICE:Shop CGI:111,#"),
              "\r\n\r\nCGI '111' ALREADY PRESENT\r\n\r\nINVALID VALUE CGI '#'\r\n");
    EXPECT_EQ(Cmd("S DISA SERVICE:Shop CGI:-111"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(int(Service("Shop").callingCount), 1);
    // Another service may not hold an overlapping number.
    Cmd("A DISA SERVICE:Other");
    EXPECT_EQ(Cmd("S DISA SERVICE:Other CGI:333"),
              "\r\n\r\nCONFLICTING VALUE. CGI '333' CONFLICTS WITH CGI '333' OF SERVICE:Shop\r\n");

    // CGI:# asks first; N keeps the numbers.
    EXPECT_EQ(Cmd("S DISA SERVICE:Shop CGI:#"),
              "SETTING 'CGI:#', ALL CALLING NUMBERS ASSIGNED TO THE SERVICE\r\n"
              "WILL BE DELETED. DO YOU WANT TO PROCEED ANYWAY (N/Y)?");
    EXPECT_EQ(Answer("N"), "\r\n\r\n'CGI' NOT SET TO '#'\r\n");
    EXPECT_EQ(int(Service("Shop").callingCount), 1);
    Cmd("S DISA SERVICE:Shop MAX-CALLS:2 CGI:#");
    EXPECT_EQ(Answer("maybe"), "\r\nPROCEED (N/Y)?");
    EXPECT_EQ(Answer("YES"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(int(Service("Shop").callingCount), 0);
}

TEST_F(DisaCommands, SubServiceListAddsAndDeletesAfterAnAnswer) {
    Cmd("A DISA SERVICE:Shop");
    EXPECT_EQ(Cmd("S DISA SERVICE:Shop SUB-SERVICE:11:sales,12:help"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(TabRowCount(kDisaSubServiceTable), 2u);
    EXPECT_EQ(Cmd("S DISA SERVICE:Shop SUB-SERVICE:-13:none"), "\r\n\r\nSUB-SERVICE '13:none' NOT PRESENT\r\n");
    EXPECT_EQ(Cmd("S DISA SERVICE:Shop SUB-SERVICE:-11:sales"),
              "\r\n\r\nYOU ARE GOING TO DELETE SUB-SERVICE '11:sales'.\r\nDO YOU WANT TO PROCEED (N/Y)?");
    EXPECT_EQ(Answer("Y"), "\r\n\r\nSUB-SERVICE 'sales' DELETED\r\n\r\nCOMMAND EXECUTED \r\n");
    // Only DISA and ACD services have sub-services.
    EXPECT_EQ(Cmd("A DISA SERVICE:App MODE:APP SUB-SERVICE:1:x"), "\r\n\r\nUNKNOWN PARAMETER 'SUB-SERVICE:1:x'\r\n");
    EXPECT_FALSE(Exists("App"));
}

TEST_F(DisaCommands, ClearAsksAndGivesUpAfterThreeOtherAnswers) {
    Cmd("A DISA SERVICE:Shop");
    EXPECT_EQ(Cmd("C DISA SERVICE:Shop"), "\r\n\r\nYOU ASKED TO DELETE DISA 'SERVICE:Shop'.\r\nPROCEED (N/Y)?");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Answer("maybe"), "\r\nPROCEED (N/Y)?") << i;
    EXPECT_EQ(Answer("Y"), "\r\n\r\nCOMMAND NOT EXECUTED \r\n");
    EXPECT_TRUE(Exists("Shop"));
    Cmd("C DISA SERVICE:Shop");
    EXPECT_EQ(Answer("no"), "\r\n\r\nCOMMAND NOT EXECUTED \r\n");
    Cmd("C DISA SERVICE:Shop");
    EXPECT_EQ(Answer("y"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_FALSE(Exists("Shop"));
    EXPECT_EQ(Cmd("C DISA SERVICE:Shop"), "\r\n\r\nDISA 'SERVICE:Shop' NOT PRESENT \r\n");
}

TEST_F(DisaCommands, ResourceParametersAreCheckedAndStopAtTheFirstRefusal) {
    uint16_t port = 0;
    ASSERT_EQ(ResGetPortIndex(kCtiDisaType, 1, &port), 0);
    auto record = [port] {
        CPortRecordCTIDISA r{};
        PortGetRecord(port, &r, sizeof r);
        return r;
    };
    EXPECT_NE(Cmd("S P RES:CtiDisa-1 CALL-ABORT:## sesnum:20 NPOO-CT:no WDIR:C:\\DISA2\\ BUSY-NOCHAN:NO")
                  .find("COMMAND EXECUTED"),
              std::string::npos);
    const CPortRecordCTIDISA r = record();
    EXPECT_STREQ(reinterpret_cast<const char*>(r.p10), "##");
    EXPECT_EQ(r.p8, 20);
    EXPECT_EQ(r.p19, 0);
    EXPECT_EQ(r.p18, 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(r.p9), "C:\\DISA2\\");

    // Lengths are exact; the words before a refused one stay applied.
    const char* refused[] = {"CALL-ABORT:#", "CALL-REPEAT:***", "PIN-START:**", "PIN-END:*", "sesnum:128",
                             "CTIP-TYPE:USER", "NOSUCH:1"};
    for (const char* word : refused) {
        const std::string text = Cmd(std::string("S P RES:CtiDisa-1 ACT:NO ") + word);
        EXPECT_NE(text.find(word), std::string::npos) << word << text;
        EXPECT_EQ(text.find("COMMAND EXECUTED"), std::string::npos) << word;
    }
    EXPECT_EQ(record().p7, 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(record().p11), "**");
    EXPECT_EQ(record().p12, '*');
}

}  // namespace
