// Writing resource names: the type name, a dash and the number.
#include <cstring>

#include "common/text/text_stream.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"

// Builds the printable name of a resource, which is either the type name alone or the type name, a
// dash and the number, and the name of the resource that owns a port. The stream formatters append
// to the caller's cTextStream and return its overflow flag. The buffer variants bind a local
// stream to the caller's buffer, format into it and call Finish. The string variants format into a
// kResNameSize buffer and copy the result out.
uint8_t ResFormatName(cTextStream& stream, uint32_t type, uint32_t number)
{
    stream.AppendText(ResTypeName(type));
    // A single-instance type, or number 0, gives the bare type name; number 12 of any other type
    // appends -12.
    if (!ResIsSingleInstanceType(type) && number != 0)
        stream.AppendChar('-').AppendUInt(number);
    return stream.IsOverflowed();
}

char* ResNameToBuffer(uint32_t type, uint32_t number, char* buffer, uint32_t size)
{
    if (!buffer || size == 0)
        return buffer;
    cTextStream stream;
    stream.Bind(buffer, size);
    ResFormatName(stream, type, number);
    stream.Finish();
    return buffer;
}

uint8_t ResFormatPortOwner(cTextStream& stream, uint16_t port)
{
    // If the owner lookup fails, nothing is appended.
    if (port == kPortNone) {
        stream.AppendText("NONE");
        return stream.IsOverflowed();
    }
    uint16_t type = kResNone;
    uint16_t number = 0;
    if (PortGetResource(port, &type, &number) == CFG_SUCCESS)
        ResFormatName(stream, type, number);
    return stream.IsOverflowed();
}

char* ResPortOwnerToBuffer(uint16_t port, char* buffer, uint32_t size)
{
    if (!buffer || size == 0)
        return buffer;
    cTextStream stream;
    stream.Bind(buffer, size);
    ResFormatPortOwner(stream, port);
    stream.Finish();
    return buffer;
}

char* ResSlotNameToBuffer(uint32_t slot, char* buffer, uint32_t size)
{
    uint16_t type = 0;
    uint16_t number = 0;
    // A slot that holds no resource leaves the buffer as it was.
    if (buffer && size != 0 && ResGetAt(slot, &type, &number) == CFG_SUCCESS)
        ResNameToBuffer(type, number, buffer, size);
    return buffer;
}

uint32_t ResNameToString(uint32_t type, uint32_t number, char* out)
{
    if (!out)
        return 0;
    char name[kResNameSize];
    ResNameToBuffer(type, number, name, sizeof(name));
    size_t length = strlen(name);
    // The size of out is not checked here: it must hold the whole name and its terminator, up to
    // kResNameSize bytes. The returned length leaves out the terminator.
    memcpy(out, name, length + 1);
    return static_cast<uint32_t>(length);
}

uint32_t ResSlotNameToString(uint32_t slot, char* out)
{
    uint16_t type = 0;
    uint16_t number = 0;
    if (!out || ResGetAt(slot, &type, &number) != CFG_SUCCESS)
        return 0;
    return ResNameToString(type, number, out);
}
