#pragma once
// The card service of the register: card payments of the current sale are charged and voided
// in "Processing" (the gift cards stay with the card service's own members).
class CCardService;

// The service the shell installs with SetCardService.
CCardService& SaleCardService();
