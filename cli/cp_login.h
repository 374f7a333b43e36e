// Control-port login object: what the session reads of it.
#pragma once

class CCpLogin {
public:
    // A command line starting with this character is a comment.
    char GetCommentChar() const { return m_commentChar; }

private:
    char m_commentChar = '#';
};
