// The built-in demo drive: from Kamppi in Helsinki onto the Länsiväylä motorway and to
// the cultural centre in Tapiola, Espoo. Kept as the text of a request file.
#pragma once

namespace say {

extern const char* const kDemoSource;  // how messages name it
extern const char* const kDemoJson;

}  // namespace say
