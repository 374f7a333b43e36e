// The set loop shared by the resource parameter commands of the service,
// routing and device resources.
#include "cli/res_param_loop.h"

#include <cstring>

#include "cli/param_desc.h"
#include "cli/param_setters.h"
#include "cli/session.h"
#include "cli/subsystem_services.h"
#include "common/text/text_utils.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_record_head.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store_containers.h"

namespace {

// The interfaceKind that kCliResSetCpOnly rows accept; a session of any other kind is refused.
constexpr uint32_t kCpSession = 0;

// The setter of a row: one bound to the row's owner first, else one of the
// resource's own block.
const CliResParamSetter* FindSetter(const CliParamDesc& row, const CliResParamSetter* setters, uint32_t count)
{
    // An exact owner match returns at once; otherwise the result is the first owner-0 setter with
    // the same paramId, or null, which the caller reports as an unknown keyword.
    const CliResParamSetter* own = nullptr;
    for (uint32_t i = 0; setters && i < count; ++i) {
        const CliResParamSetter& s = setters[i];
        if (s.paramId != row.paramId)
            continue;
        if (s.owner == row.owner)
            return &s;
        if (s.owner == 0 && !own)
            own = &s;
    }
    return own;
}

}  // namespace

bool CliTokenHasKeyword(const char* token, const char* keyword)
{
    // Compares upper-cased characters; a token that ends first fails, so "LO" never matches
    // "LOG:".
    for (; *keyword != '\0'; ++token, ++keyword) {
        if (*token == '\0' || TxtToUpper(*token) != TxtToUpper(*keyword))
            return false;
    }
    return true;
}

const CliParamDesc* CliFindParamRow(const CliParamDesc* rows, const char* token)
{
    // The table ends at the first row with a null keyword.
    for (const CliParamDesc* row = rows; row && row->keyword; ++row) {
        if (!CliIsParamSeparator(*row) && CliTokenHasKeyword(token, row->keyword))
            return row;
    }
    return nullptr;
}

bool CliReadResRecord(uint32_t type, uint32_t number, uint16_t* port, void* record, uint32_t size)
{
    // Short-circuits: the record is read only after both values fit in 16 bits and the port was
    // found.
    return type <= UINT16_MAX && number <= UINT16_MAX &&
           ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), port) == CFG_SUCCESS &&
           PortGetRecord(*port, record, size) == CFG_SUCCESS;
}

int CCliSession::SetResParamsByRows(uint32_t type, uint32_t number, const CliParamDesc* rows,
                                    const CliResParamSetter* setters, uint32_t setterCount)
{
    // A failed lookup leaves kPortNone rather than stopping; setters and reports then get that
    // port.
    uint16_t port = kPortNone;
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS)
        port = kPortNone;

    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        // Overlong tokens are cut to fit scratchA, and matching and reports see the cut copy.
        const size_t length = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, length);
        scratchA[length] = '\0';

        const CliParamDesc* row = CliFindParamRow(rows, scratchA);
        // Only rows of another owner need a setter.
        const CliResParamSetter* setter = row && row->owner != type ? FindSetter(*row, setters, setterCount) : nullptr;
        if (!row || (row->owner != type && (!setter || (setter->condition && !setter->condition(port))))) {
            // A secret row's report quotes only its keyword, so the typed value is never echoed.
            ReportResResult(CFG_INVALID_PARAM_ID, port, setter && (setter->flags & kCliResSetSecret) ? row->keyword : scratchA);
            return CLI_RESULT_DONE;
        }
        if (row->owner == type) {
            // i is passed by address so the description setter can skip the tokens it consumed.
            const CfgError r = SetDescrParam(type, number, &i);
            if (r != CFG_SUCCESS) {
                ReportResResult(static_cast<uint32_t>(r), port, scratchA);
                return CLI_RESULT_DONE;
            }
            continue;
        }
        // Checked before the interface, so a non-super user on another interface gets this
        // refusal.
        if ((setter->flags & kCliResSetSuper) && login.IsNotSuper()) {
            ReportNotAllowed(true);
            return CLI_RESULT_DONE;
        }
        if ((setter->flags & kCliResSetCpOnly) && interfaceKind != kCpSession) {
            ReportNotAllowedForInterface(true);
            return CLI_RESULT_DONE;
        }

        // The keyword includes its colon: "LOG:ALL" with "LOG:" leaves "ALL".
        const char* value = scratchA + std::strlen(row->keyword);
        const uint16_t id = row->paramId;
        CfgError r = CFG_SUCCESS;
        switch (setter->kind) {
        case CliResSetKind::Log: r = CliSetResParamLog(port, id, value); break;
        case CliResSetKind::NoYes: r = CliSetResParamNoYes(port, id, value); break;
        case CliResSetKind::U8: r = CliSetResParamU8(port, id, value); break;
        case CliResSetKind::U16: r = CliSetResParamU16(port, id, value); break;
        case CliResSetKind::U32: r = CliSetResParamU32(port, id, value); break;
        case CliResSetKind::U16NoneZero: r = CliSetResParamU16NoneZero(port, id, value); break;
        case CliResSetKind::Ipv4Any: r = CliSetResParamIpv4Any(port, id, value); break;
        case CliResSetKind::ListRef: r = ListSetResParamRef(port, id, value); break;
        case CliResSetKind::String: r = CliSetResParamString(port, id, value, setter->limit); break;
        case CliResSetKind::ReadOnly: r = CFG_READ_ONLY; break;
        case CliResSetKind::Custom:
            r = setter->custom ? setter->custom(port, id, value) : CFG_INVALID_PARAM_ID;
            break;
        case CliResSetKind::Qos: {
            // Only a successfully parsed marking is stored, as the whole struct.
            cIpQos qos{};
            qos.SetDefault();
            r = ValParseQos(value, &qos);
            if (r == CFG_SUCCESS) {
                uint32_t size = sizeof qos;
                r = PortSetParam(port, id, &qos, &size);
            }
            break;
        }
        case CliResSetKind::Text: {
            TxtUnquote(value, scratchB, sizeof scratchB);
            const size_t textLength = std::strlen(scratchB);
            // A text that is too long, a limit that leaves scratchC no room for the terminator, or
            // an empty text on a NotEmpty row is a length refusal, and nothing is stored.
            if (textLength > setter->limit || setter->limit >= sizeof scratchC ||
                (textLength == 0 && (setter->flags & kCliResSetNotEmpty))) {
                r = CFG_INVALID_LENGTH;
                break;
            }
            // Stored zero-padded to limit + 1 bytes: with limit 31, "abc" goes out as 3 characters
            // and 29 zeros.
            std::memset(scratchC, 0, setter->limit + 1u);
            std::memcpy(scratchC, scratchB, textLength);
            uint32_t size = setter->limit + 1u;
            r = PortSetParam(port, id, scratchC, &size);
            break;
        }
        }
        // A custom setter's own refusal carries this bit; it is cleared so that the plain code is
        // reported.
        const bool ownRefusal = (r & kCliResStoreReportBit) != 0;
        r &= ~kCliResStoreReportBit;
        const bool lengthRefusal = r == CFG_INVALID_LENGTH;
        // The output is replaced for a custom setter's own refusal, for any refusal of a
        // StoreReport row, or for a length refusal of a LengthStoreReport row.
        if (r != CFG_SUCCESS && (ownRefusal || (setter->flags & kCliResSetStoreReport) ||
                                 (lengthRefusal && (setter->flags & kCliResSetLengthStoreReport)))) {
            ReportStoreResult(static_cast<uint32_t>(r), scratchA);
            return CLI_RESULT_DONE;
        }
        if (r != CFG_SUCCESS) {
            // Quotes the token by default, the value with QuoteValue, and the unquoted value on a
            // LengthUnquoted length refusal; a secret row quotes only its keyword.
            const char* quoted = (setter->flags & kCliResSetQuoteValue) ? value : scratchA;
            if (lengthRefusal && (setter->flags & kCliResSetLengthUnquoted)) {
                TxtUnquote(value, scratchB, sizeof scratchB);
                quoted = scratchB;
            }
            ReportResResult(static_cast<uint32_t>(r), port, (setter->flags & kCliResSetSecret) ? row->keyword : quoted);
            return CLI_RESULT_DONE;
        }
    }
    // A refusal returns at its token, so values stored from earlier tokens stay set.
    return 0;
}
