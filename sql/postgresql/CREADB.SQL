-- Creates the payroll type's database.
CREATE SCHEMA IF NOT EXISTS "BASEDEDATOS";
