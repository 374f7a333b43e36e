// Services of the users subsystem that the CTI port code uses: the number
// text check and the CTI port preferences rows.
#pragma once

#include "users/user_service.h"
