/*
 * Keeps a copy of a port's CP record, taken from the port container, and re-reads single fields of
 * it as port parameters. It builds a prompt of the local time followed by the record's prompt
 * text, and answers password questions by login level. Levels 1, 2 and 4 map to the user, admin
 * and super digests. Other levels count as empty, and their check always fails.
 */
#include "cli/cp_login.h"

#include <cstring>

#include "common/crypto/password_digest.h"
#include "common/os/calendar.h"
#include "common/text/text_stream.h"
#include "confdb/ports/port_container.h"

namespace {

constexpr uint16_t kParamPi = 8;
constexpr uint16_t kParamX29a = 11;
constexpr uint16_t kParamX29b = 12;
constexpr uint16_t kParamLoginMode = 13;
constexpr uint16_t kParamPwdu = 14;
constexpr uint16_t kParamPwda = 15;
constexpr uint16_t kParamPwds = 16;
// The session count is clamped to 4..32 and one is added. For example, a record with 0 sessions
// gives 5 connections; one with 40 gives 33.
constexpr uint16_t kMinSessions = 4;
constexpr uint16_t kMaxSessions = 32;
constexpr uint8_t kLegacy = 0;

// Copies the record's raw bytes into a digest object so that its methods can be used on them.
cPasswordDigest DigestOf(const uint8_t (&field)[sizeof(cPasswordDigest)])
{
    cPasswordDigest d;
    std::memcpy(&d, field, sizeof(d));
    return d;
}

bool IsEmptyDigest(const uint8_t (&field)[sizeof(cPasswordDigest)]) { return DigestOf(field).IsEmpty(); }

bool CheckDigest(const uint8_t (&field)[sizeof(cPasswordDigest)], uint8_t mode, const char* text)
{
    // A null text is checked as an empty password, and mode kLegacy (0) selects the digest's
    // legacy check.
    return DigestOf(field).Check(text ? text : "", mode == kLegacy);
}

// Only v % 100 is passed, so a larger value cannot add digits.
void AppendTwoDigits(cTextStream& s, uint32_t v) { s.AppendUIntFormat(v % 100, 2, 2); }

}  // namespace

CCpLogin::CCpLogin(uint16_t portIndex) : m_portIndex(portIndex) { Load(); }

bool CCpLogin::Load()
{
    CPortRecordCP record{};
    // On failure the object keeps its previous record and prompt; the constructor ignores the
    // result.
    if (PortGetRecord(m_portIndex, &record, sizeof(record)) != 0)
        return false;
    UseRecord(record);
    return true;
}

void CCpLogin::UseRecord(const CPortRecordCP& record)
{
    m_record = record;
    m_promptStyle = 1;
    m_prompt[0] = '\0';
    BuildPiText();
    uint16_t sessions = m_record.sessions;
    if (sessions < kMinSessions)
        sessions = kMinSessions;
    if (sessions > kMaxSessions)
        sessions = kMaxSessions;
    m_connections = static_cast<uint16_t>(sessions + 1);
}

void CCpLogin::BuildPiText()
{
    // The prompt field has a length prefix: byte 0 holds the length and the text follows. The
    // length is clipped to the buffer less one byte, so the terminating zero always fits.
    uint32_t n = m_record.prompt[0];
    if (n > sizeof(m_piText) - 1)
        n = sizeof(m_piText) - 1;
    std::memcpy(m_piText, &m_record.prompt[1], n);
    m_piText[n] = '\0';
}

bool CCpLogin::RefreshField(uint16_t paramId, void* field, uint32_t size)
{
    uint32_t length = size;
    // The length goes in as the field size; the length reported back is not used.
    return PortGetParam(m_portIndex, paramId, field, &length) == 0;
}

bool CCpLogin::Refresh()
{
    // Each field is read on its own, so one failure does not stop the others, and the result is
    // true either way.
    RefreshPwdu();
    RefreshPwda();
    RefreshPwds();
    RefreshX29a();
    RefreshX29b();
    RefreshPi();
    RefreshLoginMode();
    return true;
}

bool CCpLogin::RefreshPwdu() { return RefreshField(kParamPwdu, m_record.pwdUser, sizeof(m_record.pwdUser)); }
bool CCpLogin::RefreshPwda() { return RefreshField(kParamPwda, m_record.pwdAdmin, sizeof(m_record.pwdAdmin)); }
bool CCpLogin::RefreshPwds() { return RefreshField(kParamPwds, m_record.pwdSuper, sizeof(m_record.pwdSuper)); }
bool CCpLogin::RefreshX29a()
{
    return RefreshField(kParamX29a, m_record.x29Command, sizeof(m_record.x29Command));
}
bool CCpLogin::RefreshX29b()
{
    return RefreshField(kParamX29b, m_record.x29Transparent, sizeof(m_record.x29Transparent));
}
bool CCpLogin::RefreshLoginMode()
{
    return RefreshField(kParamLoginMode, &m_record.loginMode, sizeof(m_record.loginMode));
}

bool CCpLogin::RefreshPi()
{
    // The old prompt is cleared before the read, so after a failure the prompt text is empty
    // rather than stale.
    std::memset(m_record.prompt, 0, sizeof(m_record.prompt));
    m_piText[0] = '\0';
    uint8_t field[sizeof(m_record.prompt)] = {};
    if (!RefreshField(kParamPi, field, sizeof(field)))
        return false;
    std::memcpy(m_record.prompt, field, sizeof(field));
    BuildPiText();
    return true;
}

const char* CCpLogin::GetPrompt()
{
    cDateTime now{};
    CalLocalNow(&now);
    cTextStream s;
    // The prompt is rebuilt into the same buffer on each call, which overwrites the text returned
    // by the previous call.
    s.Bind(m_prompt, sizeof(m_prompt));
    s.AppendChar('[');
    AppendTwoDigits(s, now.hour);
    s.AppendChar(':');
    AppendTwoDigits(s, now.minute);
    s.AppendChar(':');
    AppendTwoDigits(s, now.second);
    s.AppendText("] ").AppendText(m_piText);
    s.Finish();
    return m_prompt;
}

bool CCpLogin::IsPwduEmpty() const { return IsEmptyDigest(m_record.pwdUser); }
bool CCpLogin::IsPwdaEmpty() const { return IsEmptyDigest(m_record.pwdAdmin); }
bool CCpLogin::IsPwdsEmpty() const { return IsEmptyDigest(m_record.pwdSuper); }

bool CCpLogin::IsLevelPasswordEmpty(uint8_t level) const
{
    switch (level) {
    case 1: return IsPwduEmpty();
    case 2: return IsPwdaEmpty();
    case 4: return IsPwdsEmpty();
    // Unknown levels count as empty here, yet CheckLevelPassword rejects them.
    default: return true;
    }
}

uint8_t CCpLogin::GetAutoLoginLevel(uint8_t mode) const
{
    // Auto-login happens only in legacy mode with no user password. It returns the level below the
    // lowest set password: admin set gives 1, only super set gives 2, and none set gives 4.
    if (mode != kLegacy || !IsPwduEmpty())
        return 0;
    if (!IsPwdaEmpty())
        return 1;
    if (!IsPwdsEmpty())
        return 2;
    return 4;
}

bool CCpLogin::CheckPwdu(uint8_t mode, const char* text) const { return CheckDigest(m_record.pwdUser, mode, text); }
bool CCpLogin::CheckPwda(uint8_t mode, const char* text) const { return CheckDigest(m_record.pwdAdmin, mode, text); }
bool CCpLogin::CheckPwds(uint8_t mode, const char* text) const { return CheckDigest(m_record.pwdSuper, mode, text); }

bool CCpLogin::CheckLevelPassword(uint8_t mode, uint8_t level, const char* text) const
{
    switch (level) {
    case 1: return CheckPwdu(mode, text);
    case 2: return CheckPwda(mode, text);
    case 4: return CheckPwds(mode, text);
    default: return false;
    }
}
