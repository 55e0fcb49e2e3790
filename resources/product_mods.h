/*
 * Holds the window's ids as four arrays that share one index: slot k is label, box, price and ask
 * flag k.
 */
#pragma once
// "Modifiers": a product's sixteen modifier slots and their ask flags.
#include "platform/wintypes.h"

constexpr UINT IDD_PRODUCT_MODS = 298;
// Entries 6 and 7 run 1687, 1686, so a label's slot cannot be worked out from its number.
constexpr int kPmLabels[16] = {1680, 1681, 1682, 1683, 1684, 1685, 1687, 1686,
                               3084, 3088, 3092, 3096, 3100, 3103, 3105, 3107};
constexpr int kPmBoxes[16] = {1396, 1397, 1398, 1399, 1400, 1401, 1402, 1403,
                              3085, 3086, 3090, 3094, 3098, 3102, 3104, 3106};
constexpr int kPmPrices[16] = {1969, 1970, 1971, 1972, 1973, 1974, 1975, 1976,
                               1977, 1978, 1979, 1980, 1981, 1982, 1983, 1984};
constexpr int kPmAsks[16] = {1927, 1928, 1929, 1930, 1931, 1932, 1933, 1934,
                             1935, 1936, 1937, 1938, 1939, 1940, 1941, 1942};
constexpr int IDC_PM_ASK_CAPTION = 2869;
