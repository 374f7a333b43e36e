// A, C and S DISA SERVICE run as typed lines on a factory configuration with
// the resource CtiDisa-1: the parameter parser and its MODE rules, the
// warnings, the undo of a failing add, the calling-number and sub-service
// list steps and the questions.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "cli/help_owners.h"
#include "confdb/ports/cti_port_records.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/services/disa_service.h"

namespace {

constexpr uint8_t kAdmin = 2;
constexpr uint8_t kSuper = 4;
// Resource type of CtiDisa, added as number 1 in SetUp.
constexpr uint16_t kCtiDisaType = 617;

class DisaCommands : public FactoryStore {
protected:
    void SetUp() override {
        // With TZ set to UTC, local-time conversions in the process give the same results on every
        // host.
        setenv("TZ", "UTC", 1);
        FactoryStore::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Without this resource the DISA commands answer that the service is not present, as
        // DisaWithoutResource shows.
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
        // The output of the empty pass is dropped, and only the typed answer's text is returned.
        d.Run("");
        return Cmd(line);
    }

    static bool Exists(const char* name) {
        uint32_t row = 0;
        return CtiDisaFindService(name, &row) == CFG_SUCCESS;
    }
    // The record is read by the row the name lookup found.
    static cDisaService Service(const char* name) {
        uint32_t row = 0;
        cDisaService s{};
        EXPECT_EQ(CtiDisaFindService(name, &row), CFG_SUCCESS) << name;
        CtiDisaServiceGetRecord(row, &s, sizeof s);
        return s;
    }

    static cDisaUser User(const char* name) {
        uint32_t row = 0;
        cDisaUser u{};
        EXPECT_EQ(CtiDisaFindUser(name, &row), CFG_SUCCESS) << name;
        CtiDisaUserGetRecord(row, &u, sizeof u);
        return u;
    }
    static std::string Dashes() { return std::string(79, '-') + "\r\n"; }
    // The lines of a text that contain a word.
    static std::string LinesWith(const std::string& text, const std::string& word) {
        // Lines are split at CRLF, and text after the last CRLF still counts as a line. Each match
        // is appended with a '|' terminator, so "a x\r\nb\r\nc x" with "x" gives "a x|c x|".
        std::string found;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find("\r\n", start);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(start, end - start);
            if (line.find(word) != std::string::npos) found += line + "|";
            start = end + 2;
        }
        return found;
    }

    CliDriver d{kSuper};
};

TEST_F(DisaCommands, DefaultServiceRefusesNumbersAndDelete) {
    // The Default service takes no called or calling numbers. CGI:# is not even a known parameter
    // for it, and it cannot be cleared.
    EXPECT_EQ(Cmd("S DISA SERVICE:Default CDI:123"), "\r\n\r\nDISA 'Default' SERVICE CANNOT HAVE CALLED NUMBER\r\n");
    EXPECT_EQ(Cmd("S DISA SERVICE:Default CGI:123"), "\r\n\r\nDISA 'Default' SERVICE CANNOT HAVE CALLING NUMBER\r\n");
    EXPECT_EQ(Cmd("S DISA SERVICE:Default CGI:#"), "\r\n\r\nUNKNOWN PARAMETER 'CGI:#'\r\n");
    EXPECT_EQ(Cmd("C DISA SERVICE:Default"), "\r\n\r\nDISA 'Default' SERVICE CANNOT BE DELETED\r\n");
    EXPECT_EQ(Cmd("S DISA SERVICE:Default"), "\r\n\r\nPARAMETER EXPECTED \r\n");
    EXPECT_EQ(Cmd("S DISA SERVICE:Nobody MAX-CALLS:3"), "\r\n\r\nDISA 'SERVICE:Nobody' NOT PRESENT \r\n");
}

TEST_F(DisaCommands, ModeWarningsAndModeRules) {
    // An ACD add without MAX-LOOPS warns that it was reset to 99. With MAX-LOOPS:5 given, there is
    // no warning and 5 is stored.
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

    // 65535 is refused as a number, yet NOMAX stores 0xFFFF, so that value is reachable only
    // through the word. DISC-CAUSE needs two values, and the INTRO text here is nine characters.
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

// Every keyword that the help lists is taken by the parser exactly in the
// MODEs that have it; in the others it is an unknown parameter.
TEST_F(DisaCommands, HelpKeywordsFollowTheModeRules) {
    // Each mode gets a service named "Svc" plus its letter, for example SvcC for DATA-CB. Every
    // help keyword is then sent bare to it.
    const char* const modes[] = {"DISA", "INTRO", "ACD", "DATA-CB", "APP"};
    const struct {
        const char* keywords;
        const char* modes;  // one letter a MODE: D, I, A, C (DATA-CB), P (APP)
    } groups[] = {
        {" DESCR: MODE: MAX-CALLS: CDI: CGI: ", "DIACP"},
        {" INTRO-STATE: INTRO: ", "DIAP"},
        {" DISC-CAUSE: ", "IC"},
        {" CD-RES: ", "C"},
        {" CONN-DELAY: BC: CB-CGO: DIAL-TOUT: WELCOME: INITDIAL: BYE: ", "DAP"},
        {" ROUTING: PC-OFFER: CB: CB-DELAY: CB-NRTY: CB-UNK-CDO: CB-NAT-CDO: CB-INT-CDO: CTIP-TYPE-O: AUTO-CDO: "
         "TOUT-CDO: PERMIT: TRANSFER: PIN-TOUT: NUM-TOUT: BUSYDISC: LOOP-BUSY: LOOP-NOANSWER: LOOP-DENIED: "
         "LOOP-OTHER: MAX-LOOPS: END-CDO: AFTERPIN: LOOPDIAL: IDENFAIL: CALLNA: ALERT: BUSY: NOANSWER: DISC: "
         "HOLD: SUB-SERVICE: ",
         "DA"},
        {" ACD-INTERVAL: MAX-LOOPS-CDO: TRFA: ", "A"},
    };
    const char letters[] = "DIACP";
    size_t rows = 0;
    for (const CliParamDesc* row = CliDisaServiceParamTable; row->keyword; ++row) ++rows;
    // All 51 help rows must fall in one of the groups, or the ASSERT stops the test.
    EXPECT_EQ(rows, 51u);
    for (size_t m = 0; m < std::size(modes); ++m) {
        const std::string name = std::string("Svc") + letters[m];
        Cmd("A DISA SERVICE:" + name + " MODE:" + modes[m]);
        for (const CliParamDesc* row = CliDisaServiceParamTable; row->keyword; ++row) {
            const std::string word = std::string(" ") + row->keyword + " ";
            const char* inModes = nullptr;
            for (const auto& g : groups)
                if (std::strstr(g.keywords, word.c_str())) inModes = g.modes;
            ASSERT_NE(inModes, nullptr) << row->keyword;
            const bool available = std::strchr(inModes, letters[m]) != nullptr;
            const std::string reply = Cmd("S DISA SERVICE:" + name + " " + row->keyword);
            // The reply must start "UNKNOWN PARAMETER" at offset 4, just after the two CRLFs,
            // exactly when the mode lacks the keyword.
            EXPECT_EQ(reply.find("UNKNOWN PARAMETER"), available ? std::string::npos : 4u)
                << modes[m] << " " << row->keyword << reply;
        }
    }
}

TEST_F(DisaCommands, CalledNumberConflictNamesTheOtherService) {
    Cmd("A DISA SERVICE:Sales CDI:800*");
    Cmd("A DISA SERVICE:Help");
    // CDI 800 overlaps Sales' 800*. Setting Sales to DISABLED frees it, and the same line then
    // succeeds.
    EXPECT_EQ(Cmd("S DISA SERVICE:Help CDI:800"),
              "\r\n\r\nCONFLICTING VALUE, CALLED NUMBER CONFLICTS WITH THE ONE SET IN SERVICE:Sales\r\n");
    EXPECT_EQ(Cmd("S DISA SERVICE:Sales CDI:DISABLED"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(Cmd("S DISA SERVICE:Help CDI:800"), "\r\n\r\nCOMMAND EXECUTED \r\n");
}

TEST_F(DisaCommands, CallingNumberListGoesOnAfterAFailingItem) {
    Cmd("A DISA SERVICE:Shop");
    // 111 is added, -222 fails as absent, and +333 is still added, so two numbers remain.
    const std::string text = Cmd("S DISA SERVICE:Shop CGI:111,-222,+333");
    EXPECT_EQ(text, "\r\n\r\nCGI '222' NOT PRESENT\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(int(Service("Shop").callingCount), 2);
    // Inside a list, an already present number and "#" are each refused with their own answer.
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
    // An answer other than yes or no asks again in the short form. "YES" is taken as a yes.
    EXPECT_EQ(Answer("maybe"), "\r\nPROCEED (N/Y)?");
    EXPECT_EQ(Answer("YES"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(int(Service("Shop").callingCount), 0);
}

TEST_F(DisaCommands, SubServiceListAddsAndDeletesAfterAnAnswer) {
    Cmd("A DISA SERVICE:Shop");
    // Entries are code:name pairs, and each one is a row of the sub-service table.
    EXPECT_EQ(Cmd("S DISA SERVICE:Shop SUB-SERVICE:11:sales,12:help"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(TabRowCount(kDisaSubServiceTable), 2u);
    EXPECT_EQ(Cmd("S DISA SERVICE:Shop SUB-SERVICE:-13:none"), "\r\n\r\nSUB-SERVICE '13:none' NOT PRESENT\r\n");
    EXPECT_EQ(Cmd("S DISA SERVICE:Shop SUB-SERVICE:-11:sales"),
              "\r\n\r\nYOU ARE GOING TO DELETE SUB-SERVICE '11:sales'.\r\nDO YOU WANT TO PROCEED (N/Y)?");
    // Deleting an entry asks first, and the answer names the deleted entry by name only.
    EXPECT_EQ(Answer("Y"), "\r\n\r\nSUB-SERVICE 'sales' DELETED\r\n\r\nCOMMAND EXECUTED \r\n");
    // Only DISA and ACD services have sub-services.
    EXPECT_EQ(Cmd("A DISA SERVICE:App MODE:APP SUB-SERVICE:1:x"), "\r\n\r\nUNKNOWN PARAMETER 'SUB-SERVICE:1:x'\r\n");
    EXPECT_FALSE(Exists("App"));
}

TEST_F(DisaCommands, ClearAsksAndGivesUpAfterThreeOtherAnswers) {
    Cmd("A DISA SERVICE:Shop");
    EXPECT_EQ(Cmd("C DISA SERVICE:Shop"), "\r\n\r\nYOU ASKED TO DELETE DISA 'SERVICE:Shop'.\r\nPROCEED (N/Y)?");
    // Three answers that are neither yes nor no each ask again. After that, even "Y" ends the
    // command not executed.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Answer("maybe"), "\r\nPROCEED (N/Y)?") << i;
    EXPECT_EQ(Answer("Y"), "\r\n\r\nCOMMAND NOT EXECUTED \r\n");
    EXPECT_TRUE(Exists("Shop"));
    Cmd("C DISA SERVICE:Shop");
    // Case is ignored: "no" declines and "y" confirms.
    EXPECT_EQ(Answer("no"), "\r\n\r\nCOMMAND NOT EXECUTED \r\n");
    Cmd("C DISA SERVICE:Shop");
    EXPECT_EQ(Answer("y"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_FALSE(Exists("Shop"));
    EXPECT_EQ(Cmd("C DISA SERVICE:Shop"), "\r\n\r\nDISA 'SERVICE:Shop' NOT PRESENT \r\n");
}

TEST_F(DisaCommands, ResourceParametersAreCheckedAndStopAtTheFirstRefusal) {
    uint16_t port = 0;
    // The resource's port index locates its port record, and the lambda re-reads that record after
    // each command.
    ASSERT_EQ(ResGetPortIndex(kCtiDisaType, 1, &port), 0);
    auto record = [port] {
        CPortRecordCTIDISA r{};
        PortGetRecord(port, &r, sizeof r);
        return r;
    };
    // The keyword "sesnum" is lower case as typed. The two NO words store 0 in p19 and p18.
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
        // Each line starts with ACT:NO before the refused word. p7 is 0 afterwards, so ACT:NO was
        // applied on lines that failed, while p11 and p12 keep their values.
        const std::string text = Cmd(std::string("S P RES:CtiDisa-1 ACT:NO ") + word);
        EXPECT_NE(text.find(word), std::string::npos) << word << text;
        EXPECT_EQ(text.find("COMMAND EXECUTED"), std::string::npos) << word;
    }
    EXPECT_EQ(record().p7, 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(record().p11), "**");
    EXPECT_EQ(record().p12, '*');
}

TEST_F(DisaCommands, ServiceListingOfNewTablesAndFilters) {
    TabClearAllModified();
    // Only Default exists in a new table, so this is the whole layout of a DISA-mode service:
    // three columns of keywords, then one line each for the CDI, CGI and SUB-SERVICE lists.
    EXPECT_EQ(Cmd("D DISA SERVICE"),
              "\r\n\r\nTotal number of services:1\r\n\r\n" + Dashes() +
                  "SERVICE:Default           DESCR:System_default_service\r\n"
                  "  MODE:        DISA                   |INTRO-STATE:   CREQ  |INTRO:    \r\n"
                  "  ROUTING:     PREFIX                 |CONN-DELAY:    6     |WELCOME:  \r\n"
                  "  MAX-CALLS:   NOMAX                  |PC-OFFER:      *     |INITDIAL: \r\n"
                  "  BC:          Speech                 |TRANSFER:      NO    |AFTERPIN: #\r\n"
                  "  CB:          NO                     |                     |LOOPDIAL: \r\n"
                  "  CB-DELAY:    5                      |DIAL-TOUT:     30    |IDENFAIL: \r\n"
                  "  CB-NRTY:     1                      |PIN-TOUT:      15    |CALLNA:   \r\n"
                  "  CB-UNK-CDO:  'CGI'                  |NUM-TOUT:      15    |ALERT:    \r\n"
                  "  CB-NAT-CDO:  0'CGI'                 |BUSYDISC:      4     |BUSY:     \r\n"
                  "  CB-INT-CDO:  00'CGI'                |LOOP-BUSY:     YES   |NOANSWER: \r\n"
                  "  CB-CGO:      #                      |LOOP-NOANSWER: YES   |DISC:     \r\n"
                  "  CTIP-TYPE-O: *                      |LOOP-DENIED:   YES   |HOLD:     \r\n"
                  "  AUTO-CDO:    #                      |LOOP-OTHER:    YES   |BYE:      #\r\n"
                  "  TOUT-CDO:    #                      |MAX-LOOPS:     0     \r\n"
                  "  END-CDO:     #                      \r\n"
                  "  PERMIT:      *                      \r\n"
                  "  CDI:         -                      \r\n"
                  "  CGI:         -\r\n"
                  "  SUB-SERVICE: #\r\n" +
                  Dashes());
    // The no-match banner is 42 characters padded with 18 and 19 spaces to 79 columns.
    EXPECT_EQ(Cmd("D DISA SERVICE MODE:ACD"),
              "\r\n\r\nTotal number of services:1\r\n\r\n" + Dashes() + std::string(18, ' ') +
                  "*** NO DISA SERVICE MATCHING FILTER(s) ***" + std::string(19, ' ') + "\r\n");
    EXPECT_EQ(Cmd("D DISA SERVICE MODE:X"), "\r\n\r\nBAD VALUE 'MODE:X'\r\n");
    EXPECT_EQ(Cmd("D DISA SERVICE FOO"), "\r\n\r\nUNEXPECTED PARAMETER 'FOO'\r\n");
    EXPECT_EQ(Cmd("D DISA SERVICE:Nobody"), "\r\n\r\nDISA 'SERVICE:Nobody' NOT PRESENT \r\n");

    // Three calling numbers: two on the CGI: line, the third below; an
    // INTRO service has no SUB-SERVICE line; the ACD lines 14 and 15.
    Cmd("A DISA SERVICE:Shop CGI:111,222,333 CDI:800");
    Cmd("A DISA SERVICE:Intro MODE:INTRO DESCR:" + std::string(50, 'd'));
    Cmd("A DISA SERVICE:Queue MODE:ACD SUB-SERVICE:11:sales,12:help");
    // Looking up "shop" finds Shop, so service names are matched without regard to case. Two
    // calling numbers fit on the CGI: line, and the third continues under a 15-space indent.
    const std::string shop = Cmd("D DISA SERVICE:shop");
    EXPECT_NE(shop.find("  CDI:         800                    \r\n"
                        "  CGI:         111                      222                   \r\n" +
                        std::string(15, ' ') + "333                   \r\n  SUB-SERVICE: #\r\n" + Dashes()),
              std::string::npos)
        << shop;
    const std::string intro = Cmd("D DISA SERVICE MODE:INTRO");
    // "SERVICE:Intro", padding and "DESCR:" take 32 columns, so 47 characters fit in 79 and the
    // other 3 wrap below a 30-space indent.
    EXPECT_NE(intro.find("DESCR:" + std::string(47, 'd') + "\r\n" + std::string(30, ' ') + "ddd\r\n\r\n"
                         "  MODE:        INTRO                  |INTRO-STATE:   CREQ  |INTRO:    \r\n"
                         "  MAX-CALLS:   NOMAX                  |DISC-CAUSE:    FF,FF\r\n"
                         "  CDI:         DISABLED               \r\n  CGI:         #\r\n" + Dashes()),
              std::string::npos)
        << intro;
    const std::string queue = Cmd("D DISA SERVICE:Queue");
    // An ACD service lists MAX-LOOPS as 99 and adds a MAX-LOOPS-CDO column beside END-CDO.
    EXPECT_EQ(LinesWith(queue, "CDO:  "), "  CB-UNK-CDO:  'CGI'                  |NUM-TOUT:      15    |ALERT:    |"
                                          "  CB-NAT-CDO:  0'CGI'                 |BUSYDISC:      4     |BUSY:     |"
                                          "  CB-INT-CDO:  00'CGI'                |LOOP-BUSY:     YES   |NOANSWER: |"
                                          "  AUTO-CDO:    #                      |LOOP-OTHER:    YES   |BYE:      #|"
                                          "  TOUT-CDO:    #                      |MAX-LOOPS:     99    |"
                                          "  END-CDO:     #                      |MAX-LOOPS-CDO: #                      |");
    EXPECT_NE(queue.find("  PERMIT:      *                      |TRFA:          NO\r\n"), std::string::npos);
    // Sub-services in table order: by name.
    EXPECT_NE(queue.find("  SUB-SERVICE: 12:help\r\n               11:sales\r\n" + Dashes()), std::string::npos);
    EXPECT_NE(queue.find("|ACD-INTERVAL:  15    |LOOPDIAL:"), std::string::npos);
    // All four services, each once.
    const std::string all = Cmd("D DISA SERVICE:ALL");
    // The listing is in name order, and each of the four services appears once.
    EXPECT_EQ(LinesWith(all, "DESCR:"), "SERVICE:Default           DESCR:System_default_service|"
                                        "SERVICE:Intro             DESCR:" + std::string(47, 'd') + "|"
                                        "SERVICE:Queue             DESCR:|SERVICE:Shop              DESCR:|");
}

TEST_F(DisaCommands, ResourceDisplayShowsTheFourLines) {
    Cmd("S P RES:CtiDisa-1 WDIR:C:\\DISA2\\ NPOO-CT:YES LOG:D");
    const std::string text = Cmd("D P RES:CtiDisa-1");
    EXPECT_NE(text.find("       LOG:D           ACT:YES        sesnum:10       RESTRICTED-CALLING:YES\r\n"
                        "       PROVIDE-SG:NO   CALL-ABORT:**  CALL-REPEAT:**  PIN-START:*  PIN-END:#\r\n"
                        "       NPOO-CT:YES     CTIP-TYPE:NET-PRIVATE          BUSY-NOCHAN:YES\r\n"
                        "       WDIR:C:\\DISA2\\\r\n"),
              std::string::npos)
        << text;
}

TEST_F(DisaCommands, UserCommandsAndTheirRefusals) {
    // A and C answer "COMMAND EXECUTED " with a trailing space, while S on a user answers without
    // it.
    EXPECT_EQ(Cmd("A DISA USER:bob MAX-CALLS:3 CB:Y SERVICE:AUTO"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(User("bob").maxCalls, 3);
    EXPECT_EQ(Cmd("A DISA USER:bob"), "\r\n\r\nDISA USER ALREADY EXISTS \r\n");
    // A failing word removes the new user again.
    TabClearAllModified();
    EXPECT_EQ(Cmd("A DISA USER:eve SERVICE:Nobody"), "\r\n\r\nDISA 'SERVICE:Nobody' NOT PRESENT \r\n");
    uint32_t row = 0;
    // The failed add removed eve, so the lookup returns the raw code 59 instead of CFG_SUCCESS.
    EXPECT_EQ(CtiDisaFindUser("eve", &row), 59);
    EXPECT_FALSE(TabIsModified(kDisaUserTable));

    EXPECT_EQ(Cmd("S DISA USER:bob"), "\r\n\r\nPARAMETER EXPECTED \r\n");
    EXPECT_EQ(Cmd("S DISA USER:nobody CB:N"), "\r\n\r\nDISA USER NOT PRESENT \r\n");
    EXPECT_EQ(Cmd("S DISA USER:bob XYZ:1"), "\r\n\r\nUNKNOWN PARAMETER 'XYZ:1'\r\n");
    // A user without a PIN cannot hold the wildcard CGI:*, and the Anonymous user can hold neither
    // a PIN nor a calling number.
    EXPECT_EQ(Cmd("S DISA USER:bob CGI:*"), "\r\n\r\nCONFLICTING VALUE, USER WITHOUT PIN CANNOT HAVE 'CGI:*'\r\n");
    EXPECT_EQ(Cmd("S DISA USER:Anonymous PIN:1234"), "\r\n\r\nCONFLICTING VALUE, 'Anonymous' USER CANNOT HAVE PIN\r\n");
    EXPECT_EQ(Cmd("S DISA USER:Anonymous CGI:1"),
              "\r\n\r\nCONFLICTING VALUE, 'Anonymous' USER CANNOT HAVE CALLING NUMBER\r\n");
    EXPECT_EQ(Cmd("C DISA USER:Anonymous"), "\r\n\r\nDISA 'Anonymous' USER CANNOT BE DELETED\r\n");

    // PINs: refused length quoted by the keyword only; a PIN held elsewhere.
    EXPECT_EQ(Cmd("S DISA USER:bob PIN:123"), "\r\n\r\nBAD LENGTH 'PIN:'\r\n");
    EXPECT_EQ(Cmd("S DISA USER:bob PIN:12a4"), "\r\n\r\nBAD VALUE 'PIN:'\r\n");
    EXPECT_EQ(Cmd("S DISA USER:bob PIN:1234 CGI:555,12*"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    Cmd("A DISA USER:amy");
    Cmd("A DISA USER:joe CGI:7777");
    // A PIN may belong to only one user, and a calling number may not overlap another user's. Once
    // ann holds 555 as well, bob cannot drop his PIN.
    EXPECT_EQ(Cmd("S DISA USER:amy PIN:1234"), "\r\n\r\nCONFLICTING VALUE, PIN ALREADY SET IN USER:bob\r\n");
    EXPECT_EQ(Cmd("S DISA USER:amy CGI:7777"),
              "\r\n\r\nCONFLICTING VALUE. VALUE '7777' CONFLICTS WITH '7777' VALUE OF USER:joe\r\n");
    EXPECT_EQ(Cmd("S DISA USER:bob CGI:555"), "\r\n\r\nCALLING NUMBER VALUE '555' ALREADY PRESENT\r\n");
    Cmd("A DISA USER:ann CGI:555");
    EXPECT_EQ(Cmd("S DISA USER:bob PIN:#"),
              "\r\n\r\nCONFLICTING VALUE, ONE OR MORE CALLING NUMBERs ARE SET IN ANOTHER USER\r\n"
              "THIS CONFLICT MUST BE SOLVED BEFORE REMOVING THE PIN\r\n");
    EXPECT_EQ(Cmd("S DISA USER:ann PIN:5678 CGI:*"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    // ann's CGI:* is a wildcard number, so her PIN cannot be removed.
    EXPECT_EQ(Cmd("S DISA USER:ann PIN:#"),
              "\r\n\r\nCONFLICTING VALUE, USER WITH ONE OR MORE CGI OF THE FORM 'xx*' MUST HAVE A PIN\r\n");

    // CGI:# asks first when the user has numbers.
    const std::string ask = "\r\n\r\nSETTING 'CGI:#', ALL CALLING NUMBERS ASSIGNED TO THE USER WILL BE\r\n"
                            "DELETED. PROCEED ANYWAY (N/Y)?";
    EXPECT_EQ(Cmd("S DISA USER:bob CGI:#"), ask);
    // Alone on the line, declining leaves the command not executed.
    EXPECT_EQ(Answer("N"), "\r\n\r\nCOMMAND NOT EXECUTED\r\n");
    EXPECT_EQ(Cmd("S DISA USER:bob MAX-CALLS:2 CGI:#"), ask);
    EXPECT_EQ(Answer("what"), "\r\nPROCEED (N/Y)?");
    // With MAX-CALLS:2 before CGI:#, declining skips only the CGI change. MAX-CALLS is applied and
    // both numbers stay.
    EXPECT_EQ(Answer("NO"), "\r\n\r\nCGI NOT SET TO '#'\r\n\r\nCOMMAND EXECUTED\r\n");
    EXPECT_EQ(User("bob").maxCalls, 2);
    EXPECT_EQ(User("bob").callingCount, 2);
    Cmd("S DISA USER:bob CGI:#");
    EXPECT_EQ(Answer("Y"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    EXPECT_EQ(User("bob").callingCount, 0);
    EXPECT_EQ(Cmd("C DISA USER:amy"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    // A second clear of the same user finds no entry.
    EXPECT_EQ(Cmd("C DISA USER:amy"), "\r\n\r\nENTRY NOT PRESENT \r\n");
}

TEST_F(DisaCommands, PinsAreShownInClearOnlyAtSuper) {
    Cmd("A DISA USER:bob PIN:123456 CGI:111,222,333,444 PERMIT:9* DENY:* SERVICE:Default");
    Cmd("A DISA USER:amy PIN:4321");
    // Four calling numbers print three to a line, the fourth below a 9-space indent.
    const std::string block = "USER:bob\r\n"
                              "  PIN:     123456           |MAX-CALLS: 1     |PERMIT: 9*\r\n"
                              "  SERVICE: Default          |CB:        NO    |DENY:   *\r\n"
                              "  CGI:   111                     222                     333                   \r\n"
                              "         444                   \r\n" +
                              Dashes();
    TabClearAllModified();
    EXPECT_EQ(Cmd("D DISA USER:bob"), "\r\n\r\nTotal number of users:3\r\n\r\n" + Dashes() + block);
    TabClearAllModified();
    // D DISA PIN lists each user with a PIN and that user's number count, or "#" when there are
    // none.
    EXPECT_EQ(Cmd("D DISA PIN"), "\r\n\r\n" + Dashes() + "PIN:         USER:            CGI-NUMBER:\r\n" + Dashes() +
                                     "123456       bob              4\r\n"
                                     "4321         amy              #\r\n");
    const std::string users = Cmd("D DISA USER");
    // amy, Anonymous, bob: user names are ordered regardless of case.
    EXPECT_EQ(LinesWith(users, "USER:"), "USER:amy|USER:Anonymous|USER:bob|");
    EXPECT_NE(users.find("USER:Anonymous\r\n  PIN:     #                |MAX-CALLS: NOMAX |PERMIT: SERVICE\r\n"
                         "  SERVICE: AUTO             |CB:        NO    |DENY:   *\r\n  CGI:   -\r\n"),
              std::string::npos)
        << users;

    CliDriver admin{kAdmin};
    auto run = [&admin](const std::string& line) {
        std::string text;
        for (const CliPass& p : admin.RunAll(line)) text += p.output;
        return text;
    };
    // Level 2 may not change a PIN, and bob's PIN stays 123456.
    EXPECT_NE(run("S DISA USER:bob PIN:9999").find("NOT ALLOWED"), std::string::npos);
    EXPECT_STREQ(User("bob").pin, "123456");
    TabClearAllModified();
    // Below super every PIN shows as 12 asterisks, whatever its length.
    EXPECT_EQ(run("D DISA PIN"), "\r\n\r\n" + Dashes() + "PIN:         USER:            CGI-NUMBER:\r\n" + Dashes() +
                                     "************ bob              4\r\n"
                                     "************ amy              #\r\n");
    EXPECT_EQ(LinesWith(run("D DISA USER:bob"), "PIN:"), "  PIN:     ************     |MAX-CALLS: 1     |PERMIT: 9*|");
    EXPECT_EQ(LinesWith(run("D DISA CGI USER"), "User"), "111                    User        bob              ************ |"
                                                         "222                    User        bob              ************ |"
                                                         "333                    User        bob              ************ |"
                                                         "444                    User        bob              ************ |");
}

TEST_F(DisaCommands, NumberListingsInIdentificationOrder) {
    Cmd("A DISA USER:u1 CGI:12*");
    Cmd("A DISA USER:u2 CGI:1234");
    Cmd("A DISA USER:u3 PIN:5555 CGI:123*");
    Cmd("A DISA USER:u4 CGI:123*");
    Cmd("A DISA SERVICE:Shop CDI:800 CGI:777");
    // The total is 5 in every CGI view, counting the four user numbers and Shop's 777. NOPIN then
    // leaves out u3, which has a PIN.
    const std::string head = "\r\n\r\nTotal number of calling numbers:5\r\n\r\n" + Dashes() +
                             "CGI:                   TYPE:       NAME:            CDI:/PIN:\r\n" + Dashes();
    TabClearAllModified();
    // The more specific number is listed first: 1234, then 123*, then 12*.
    EXPECT_EQ(Cmd("D DISA CGI NOPIN"), head +
                                           "1234                   User        u2               #            \r\n"
                                           "123*                   User        u4               #            \r\n"
                                           "12*                    User        u1               #            \r\n");
    EXPECT_EQ(LinesWith(Cmd("D DISA CGI SERVICE"), "Service"),
              "777                    Service     Shop             800                    |");
    EXPECT_EQ(Cmd("D DISA CGI ALL X"), "\r\n\r\nUNEXPECTED PARAMETER 'X'\r\n");
    TabClearAllModified();
    EXPECT_EQ(Cmd("D DISA CDI"), "\r\n\r\n" + Dashes() + "CDI:                   SERVICE:         CGI-NUMBER:\r\n" +
                                     Dashes() + "800                    Shop             1\r\n");
}

TEST_F(DisaCommands, FindRunsTheIdentification) {
    // With no PIN and no calling number, identification resolves to Anonymous and Default. A wrong
    // PIN fails as a mismatch.
    EXPECT_EQ(Cmd("F DISA USER PIN:# CGI:#"), "\r\n\r\nIDENIFICATION SUCCESS: USER:Anonymous, SERVICE:Default\r\n");
    EXPECT_EQ(Cmd("F DISA SERVICE CDI:# CGI:#"), "\r\n\r\nPRE-IDENIFICATION SUCCESS: SERVICE:Default\r\n");
    EXPECT_EQ(Cmd("F DISA USER PIN:1111 CGI:#"), "\r\n\r\nIDENIFICATION FAILURE: PIN NOMATCH\r\n");
    EXPECT_EQ(Cmd("F DISA USER PIN:11x1"), "\r\n\r\nBAD VALUE 'PIN:'\r\n");
    EXPECT_EQ(Cmd("F DISA USER"), "\r\n\r\nPARAMETER EXPECTED \r\n");
    EXPECT_EQ(Cmd("F DISA SERVICE CDI:12a"), "\r\n\r\nBAD VALUE 'CDI:12a'\r\n");

    Cmd("A DISA SERVICE:Shop CDI:800 SUB-SERVICE:11*:sales");
    Cmd("A DISA USER:bob PIN:4444 SERVICE:Shop CGI:555");
    // CDI 800 pre-identifies Shop whatever the calling number. bob is identified by PIN and
    // calling number together.
    EXPECT_EQ(Cmd("F DISA SERVICE CDI:800 CGI:1"), "\r\n\r\nPRE-IDENIFICATION SUCCESS: SERVICE:Shop\r\n");
    EXPECT_EQ(Cmd("F DISA USER PIN:4444 CGI:555"), "\r\n\r\nIDENIFICATION SUCCESS: USER:bob, SERVICE:Shop\r\n");
    EXPECT_EQ(Cmd("F DISA SUB-SERVICE SERVICE:Shop"), "\r\n\r\nPARAMETER 'CD' EXPECTED \r\n");
    // The called number is matched against the sub-service entries, and the answer names the
    // pattern that matched.
    EXPECT_EQ(Cmd("F DISA SUB-SERVICE SERVICE:Shop CD:119"),
              "\r\n\r\nCALLED NUMBER '119' MATCHES SUB-SERVICE 'sales'\r\n(Match with '11*')\r\n");
    EXPECT_EQ(Cmd("F DISA SUB-SERVICE SERVICE:Shop CD:22"), "\r\n\r\nNO MATCH FOUND\r\n");
    EXPECT_EQ(Cmd("F DISA SUB-SERVICE SERVICE:Shop CD:#"), "\r\n\r\nINVALID VALUE 'CD:#'\r\n");
    EXPECT_EQ(Cmd("F DISA SUB-SERVICE SERVICE:None CD:1"), "\r\n\r\nDISA 'SERVICE:None' NOT PRESENT \r\n");
    EXPECT_EQ(Cmd("F DISA CGI:555"), "\r\n\r\nCALLING NUMBER '555' IS PRESENT\r\n");
    EXPECT_EQ(Cmd("F DISA CGI:556"), "\r\n\r\nCALLING NUMBER '556' IS NOT PRESENT\r\n");
}

TEST_F(DisaCommands, LongListingsGoOnPageByPage) {
    // 300 numbers: six pages and more of D DISA SERVICE, D DISA CGI and D DISA USER.
    Cmd("A DISA SERVICE:Shop");
    Cmd("A DISA USER:bob PIN:1234");
    for (int part = 0; part < 5; ++part) {
        std::string services, users;
        // Each of the five passes sends 30 numbers on one line, so each owner gets 150 and the CGI
        // table reaches 300.
        for (int i = part * 30; i < part * 30 + 30; ++i) {
            services += (services.empty() ? "" : ",") + std::to_string(100000 + i);
            users += (users.empty() ? "" : ",") + std::to_string(200000 + i);
        }
        Cmd("S DISA SERVICE:Shop CGI:" + services);
        Cmd("S DISA USER:bob CGI:" + users);
    }
    ASSERT_EQ(TabRowCount(kDisaCgiTable), 300u);

    const auto passes = d.RunAll("D DISA SERVICE:Shop");
    // More than one pass means the listing was split into pages.
    EXPECT_GT(passes.size(), 1u);
    std::string shop;
    for (const CliPass& p : passes) shop += p.output;
    EXPECT_NE(shop.find("  CGI:         100000                   100001                \r\n"), std::string::npos);
    EXPECT_NE(shop.find("\r\n" + std::string(15, ' ') + "100148                   100149                \r\n"
                        "  SUB-SERVICE: #\r\n" + Dashes()),
              std::string::npos);
    // Every number once, nothing lost or repeated at the page breaks.
    const std::string cgis = Cmd("D DISA CGI");
    const std::string user = Cmd("D DISA USER:bob");
    for (int i = 0; i < 150; ++i) {
        const std::string service = std::to_string(100000 + i), own = std::to_string(200000 + i);
        // A match length of 63 is one 62-character line plus its '|', so a number printed on a
        // second line would double it. The same holds for 76 and 66 in the CGI view.
        EXPECT_EQ(LinesWith(shop, service).size(), 63u) << service;
        EXPECT_EQ(LinesWith(cgis, service + " ").size(), 76u) << service;
        EXPECT_EQ(LinesWith(cgis, own + " ").size(), 66u) << own;
        EXPECT_NE(user.find(own), std::string::npos) << own;
        // Equal first and last positions mean the number occurs exactly once in the user listing.
        EXPECT_EQ(user.find(own), user.rfind(own)) << own;
    }
    // Unlike a service, a user lists three calling numbers to a line.
    EXPECT_NE(user.find("  CGI:   200000                  200001                  200002                \r\n"),
              std::string::npos);
}

// Without the resource CtiDisa-1 every DISA command names the missing service.
class DisaWithoutResource : public FactoryStore {};

TEST_F(DisaWithoutResource, CommandsReportTheServiceNotPresent) {
    // When the base setup skips, the test body returns before running any command.
    if (IsSkipped()) return;
    CliDriver d{kSuper};
    const char* lines[] = {"D DISA SERVICE", "D DISA USER", "D DISA PIN", "D DISA CGI", "F DISA USER PIN:#",
                           "F DISA CGI:1"};
    for (const char* line : lines) {
        std::string text;
        for (const CliPass& p : d.RunAll(line)) text += p.output;
        EXPECT_EQ(text, "\r\n\r\nSERVICE 'DISA' NOT PRESENT \r\n") << line;
    }
}

}  // namespace
