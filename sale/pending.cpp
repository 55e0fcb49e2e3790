// Stand-ins for sale engine steps that are not built yet; each is replaced where it is built.
#include "sale/sale.h"
