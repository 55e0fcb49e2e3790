// Stand-ins for sale engine steps that are not built yet; each is replaced where it is built.
// (Nothing of the sale engine stands in at present.)
