#pragma once
// The picture file of the last product the inventory find showed or a sale took, for the
// windows that draw it; "" for none. Only a bare file name in the picture folder is drawn.
#include <string>

extern std::string LastProductPicture;
