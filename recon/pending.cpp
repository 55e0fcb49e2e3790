// Stand-ins for reconciliation and dashboard steps that are not built yet; each is replaced
// where it is built.
