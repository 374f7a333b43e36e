// The control-port login object: a cached copy of the parameters of the
// control-port resource Cp-1 (prompt identifier, login mode, the passwords
// of the three levels) with the checks and the prompt built from them. The
// session reads it; the front end defines its methods and creates it at
// start-up.
#pragma once

#include <cstdint>

#include "confdb/ports/cp_port_record.h"

class CCpLogin {
public:
    explicit CCpLogin(uint16_t portIndex);

    // Reads the whole port record; false when the port cannot be read.
    bool Load();
    // Takes the parameters from a record image of the control port.
    void UseRecord(const CPortRecordCP& record);
    // Re-reads the passwords, the X.29 strings, the prompt identifier and the
    // login mode, one parameter each; always true.
    bool Refresh();
    bool RefreshPwdu();
    bool RefreshPwda();
    bool RefreshPwds();
    bool RefreshX29a();
    bool RefreshX29b();
    bool RefreshPi();
    bool RefreshLoginMode();

    char GetCommentChar() const { return m_commentChar; }
    uint8_t GetLoginMode() const { return m_record.loginMode; }
    uint16_t GetPortIndex() const { return m_portIndex; }
    const char* GetPiText() const { return m_piText; }
    uint16_t GetConnectionCount() const { return m_connections; }
    // "[hh:mm:ss] " and the prompt identifier.
    const char* GetPrompt();

    bool IsPwduEmpty() const;
    bool IsPwdaEmpty() const;
    bool IsPwdsEmpty() const;
    // True for a level other than 1, 2 or 4.
    bool IsLevelPasswordEmpty(uint8_t level) const;
    // In the legacy mode the highest level whose password and all lower ones
    // are empty; 0 otherwise.
    uint8_t GetAutoLoginLevel(uint8_t mode) const;
    bool CheckPwdu(uint8_t mode, const char* text) const;
    bool CheckPwda(uint8_t mode, const char* text) const;
    bool CheckPwds(uint8_t mode, const char* text) const;
    // False for a level other than 1, 2 or 4.
    bool CheckLevelPassword(uint8_t mode, uint8_t level, const char* text) const;

private:
    bool RefreshField(uint16_t paramId, void* field, uint32_t size);
    void BuildPiText();

    // The comment character comes first: code that knows only this member
    // of the object reads it.
    char m_commentChar = '#';
    [[maybe_unused]] uint8_t m_reserved = 0;
    uint16_t m_portIndex;
    uint32_t m_promptStyle = 1;
    char m_prompt[40] = {};
    char m_piText[17] = {};
    uint16_t m_connections = 0;
    CPortRecordCP m_record{};
};
