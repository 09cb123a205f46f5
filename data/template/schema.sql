-- The export template: one table that receives the exported registrations by position.
-- Its columns follow the export query of the data file, in number and order.
CREATE TABLE 報檢資料轉出 (
  身分證 TEXT COLLATE NOCASE,
  姓名   TEXT COLLATE NOCASE,
  部別   TEXT COLLATE NOCASE,
  科     TEXT COLLATE NOCASE,
  年     TEXT COLLATE NOCASE,
  班     TEXT COLLATE NOCASE,
  學號   TEXT COLLATE NOCASE
);
