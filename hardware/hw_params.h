// The parameter rows of the device resources, for the resource-type table
// and the USB server's help.
#pragma once

#include "cli/param_desc.h"

extern const CliParamDesc CliEthParamTable[];
extern const CliParamDesc CliEthUsbParamTable[];
extern const CliParamDesc CliDslParamTable[];
extern const CliParamDesc CliEthModParamTable[];
extern const CliParamDesc CliAsyncParamTable[];
extern const CliParamDesc CliAsyncUParamTable[];
extern const CliParamDesc CliRjsParamTable[];
extern const CliParamDesc CliUpsParamTable[];
extern const CliParamDesc CliBlusbParamTable[];
extern const CliParamDesc CliGpsParamTable[];
extern const CliParamDesc CliGpLinkParamTable[];
extern const CliParamDesc CliGpProtParamTable[];
extern const CliParamDesc CliUsbServerParamTable[];
extern const CliParamDesc CliKnxParamTable[];
extern const CliParamDesc CliX25BchParamTable[];
extern const CliParamDesc CliPadParamTable[];
extern const CliParamDesc CliXtpParamTable[];
extern const CliParamDesc CliSimParamTable[];
extern const CliParamDesc CliScriptParamTable[];
