// The login dialogue that runs before any command: "Login: ", "Password: ",
// three tries; and the state it shares with the command loop.
#pragma once

#include <cstdint>

#include "users/user_service.h"

// Login modes of the control port.
inline constexpr uint8_t kLoginLegacy = 0;
inline constexpr uint8_t kLoginUsers = 1;
inline constexpr uint8_t kLoginRadius = 2;
inline constexpr uint8_t kLoginUsersRadius = 3;

// Dialogue states.
enum : uint32_t {
    kLoginStateNone = 0,
    kLoginStateStart = 1,
    kLoginStateName = 2,
    kLoginStatePassword = 3,
    kLoginStatePasswordDue = 4,
    kLoginStateNoPassword = 5,
};

inline constexpr uint32_t kLoginNameSize = 33;

extern uint8_t ConLoggedIn;
extern uint32_t ConLoginState;
extern uint8_t ConLoginFailures;
extern uint8_t ConLoginMode;
extern uint8_t ConLoginLevel;
extern cUserLoginRecord ConPendingUser;
extern char ConLegacyName[kLoginNameSize];

// One step of the dialogue with the typed line in buffer; the buffer gets the
// text to show. Always 1.
int ConLoginStep(char* buffer, uint32_t* length, uint32_t capacity);
int ConReportLogin(char* buffer, uint32_t* length, uint32_t capacity);
int ConResumeSession(const char* message, char* buffer, uint32_t* length, uint32_t capacity);

// Sets the pending user's name from a typed line; a name longer than its
// field matches no account.
void ConSetPendingName(const char* name);
// Clears the pending user record up to and including its CP level.
void ConClearPendingUser();
// Starts the dialogue afresh (program start, logout).
void ConResetLogin();
