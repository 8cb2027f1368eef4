-- Creates the payroll type's database.
PRAGMA "BASEDEDATOS".user_version = 1;
