#pragma once
// The company record's values that both the login and the frame copy into the
// program-wide values.
namespace qz::setup {

// From PAR (company record 1, already read): the organisation levels in use and their
// names, the accounting paths and whether contracts are handled. The loaded copy of
// PAR always carries the accounting marker 1 and "MSQL" in both accounting paths.
void copyCompanyLevels();

} // namespace qz::setup
