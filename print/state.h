#pragma once
// What print/ holds between calls: the bar code format and the default printer kept while a
// slot prints (each print job sets up PrintContext afresh).
void ResetPrintState();
