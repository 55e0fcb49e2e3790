#pragma once
// The current sale as the tender window sees it (tender/pay_type_select.h).
class CTenderedSale;

CTenderedSale& CurrentTenderedSale();
