#pragma once
// Binds the module's clip classes to their symbols in the art library.
namespace pg {
class Domain;
}

namespace cupidcam {

void defineClasses(pg::Domain& domain);

}  // namespace cupidcam
