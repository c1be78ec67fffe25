// The grids and tables are templates; the types the game uses most are instantiated once here
// so their code is built a single time.
#include "engine/containers.h"

namespace eng {

template class Grid2D<double>;
template class Grid2D<int>;
template class Grid2D<unsigned char>;

}  // namespace eng
