-- Tables of the data file. Codes, years and dates are TEXT so that leading zeros survive;
-- the text columns that statements compare fold letter case (NOCASE), as the office types
-- ID numbers in either case.

-- One row per bill. No key: a cancel code may carry more than one row.
CREATE TABLE 報檢資料 (
  id               TEXT COLLATE NOCASE,
  yr               TEXT COLLATE NOCASE,
  stp              TEXT COLLATE NOCASE,
  examkind         TEXT COLLATE NOCASE,
  idno             TEXT COLLATE NOCASE,
  EnterKind        TEXT COLLATE NOCASE,
  name             TEXT COLLATE NOCASE,
  POsTACCOUNT      TEXT COLLATE NOCASE,
  cancelcode       TEXT COLLATE NOCASE,
  prf              TEXT COLLATE NOCASE,
  prfname          TEXT COLLATE NOCASE,
  dstng            TEXT COLLATE NOCASE,
  dstngyear        TEXT COLLATE NOCASE,
  subsidy1         TEXT COLLATE NOCASE,
  subsidy2         TEXT COLLATE NOCASE,
  subsidy3         TEXT COLLATE NOCASE,
  MONEY            INTEGER,
  SUMMONEY         INTEGER,
  PAYENDDATE       TEXT COLLATE NOCASE,
  ADDDATE          TEXT COLLATE NOCASE,
  chinamoney       TEXT COLLATE NOCASE,
  ATMCHK           TEXT COLLATE NOCASE,
  POSTCHK          TEXT COLLATE NOCASE,
  familycode1      TEXT COLLATE NOCASE,
  familycode2      TEXT COLLATE NOCASE,
  familycode3      TEXT COLLATE NOCASE,
  vunroperson      TEXT COLLATE NOCASE,
  WEAKID           TEXT COLLATE NOCASE,
  SkillList        TEXT COLLATE NOCASE,
  Cashier          TEXT COLLATE NOCASE,
  Accountant       TEXT COLLATE NOCASE,
  President        TEXT COLLATE NOCASE,
  note             TEXT COLLATE NOCASE,
  print            TEXT COLLATE NOCASE DEFAULT '0',
  paymoney         TEXT COLLATE NOCASE DEFAULT '0',
  paydate          TEXT COLLATE NOCASE,
  PayMode          TEXT COLLATE NOCASE,
  commission       INTEGER,
  PostCancelDate   TEXT COLLATE NOCASE,
  SchoolCancelMoney INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX 報檢資料_cancelcode ON 報檢資料 (cancelcode);
CREATE INDEX 報檢資料_id ON 報檢資料 (id);
CREATE INDEX 報檢資料_idno ON 報檢資料 (idno);
CREATE INDEX 報檢資料_familycode2 ON 報檢資料 (familycode2);
-- The serial of the ID (without its school character), for the next bill ID: a seek, not a scan.
CREATE INDEX 報檢資料_serial ON 報檢資料 (CAST(substr(trim(id), 2) AS INTEGER), id);

-- The archive of deleted bills: the same columns in the same order, received by position.
CREATE TABLE 被刪除之報檢資料 (
  id               TEXT COLLATE NOCASE,
  yr               TEXT COLLATE NOCASE,
  stp              TEXT COLLATE NOCASE,
  examkind         TEXT COLLATE NOCASE,
  idno             TEXT COLLATE NOCASE,
  EnterKind        TEXT COLLATE NOCASE,
  name             TEXT COLLATE NOCASE,
  POsTACCOUNT      TEXT COLLATE NOCASE,
  cancelcode       TEXT COLLATE NOCASE,
  prf              TEXT COLLATE NOCASE,
  prfname          TEXT COLLATE NOCASE,
  dstng            TEXT COLLATE NOCASE,
  dstngyear        TEXT COLLATE NOCASE,
  subsidy1         TEXT COLLATE NOCASE,
  subsidy2         TEXT COLLATE NOCASE,
  subsidy3         TEXT COLLATE NOCASE,
  MONEY            INTEGER,
  SUMMONEY         INTEGER,
  PAYENDDATE       TEXT COLLATE NOCASE,
  ADDDATE          TEXT COLLATE NOCASE,
  chinamoney       TEXT COLLATE NOCASE,
  ATMCHK           TEXT COLLATE NOCASE,
  POSTCHK          TEXT COLLATE NOCASE,
  familycode1      TEXT COLLATE NOCASE,
  familycode2      TEXT COLLATE NOCASE,
  familycode3      TEXT COLLATE NOCASE,
  vunroperson      TEXT COLLATE NOCASE,
  WEAKID           TEXT COLLATE NOCASE,
  SkillList        TEXT COLLATE NOCASE,
  Cashier          TEXT COLLATE NOCASE,
  Accountant       TEXT COLLATE NOCASE,
  President        TEXT COLLATE NOCASE,
  note             TEXT COLLATE NOCASE,
  print            TEXT COLLATE NOCASE DEFAULT '0',
  paymoney         TEXT COLLATE NOCASE DEFAULT '0',
  paydate          TEXT COLLATE NOCASE,
  PayMode          TEXT COLLATE NOCASE,
  commission       INTEGER,
  PostCancelDate   TEXT COLLATE NOCASE,
  SchoolCancelMoney INTEGER NOT NULL DEFAULT 0
);
-- An archived bill keeps its serial taken: the next bill ID continues above it too.
CREATE INDEX 被刪除之報檢資料_serial ON 被刪除之報檢資料 (CAST(substr(trim(id), 2) AS INTEGER), id);

-- The student roster.
CREATE TABLE 學籍資料 (
  身分證       TEXT COLLATE NOCASE PRIMARY KEY,
  姓名         TEXT COLLATE NOCASE,
  出生日期     TEXT COLLATE NOCASE,
  性別         TEXT COLLATE NOCASE,
  部別         TEXT COLLATE NOCASE,
  科           TEXT COLLATE NOCASE,
  年           TEXT COLLATE NOCASE,
  班           TEXT COLLATE NOCASE,
  學號         TEXT COLLATE NOCASE,
  通訊郵遞區號 TEXT COLLATE NOCASE,
  通訊地址     TEXT COLLATE NOCASE,
  戶籍郵遞區號 TEXT COLLATE NOCASE,
  戶籍地址     TEXT COLLATE NOCASE,
  行動電話     TEXT COLLATE NOCASE,
  電話         TEXT COLLATE NOCASE
);
CREATE INDEX 學籍資料_班級 ON 學籍資料 (部別, 科, 年, 班);
CREATE INDEX 學籍資料_學號 ON 學籍資料 (學號);

-- Work table of the blank registration forms: the roster's columns in the same order.
CREATE TABLE 空白報名總表列印用 (
  身分證       TEXT COLLATE NOCASE,
  姓名         TEXT COLLATE NOCASE,
  出生日期     TEXT COLLATE NOCASE,
  性別         TEXT COLLATE NOCASE,
  部別         TEXT COLLATE NOCASE,
  科           TEXT COLLATE NOCASE,
  年           TEXT COLLATE NOCASE,
  班           TEXT COLLATE NOCASE,
  學號         TEXT COLLATE NOCASE,
  通訊郵遞區號 TEXT COLLATE NOCASE,
  通訊地址     TEXT COLLATE NOCASE,
  戶籍郵遞區號 TEXT COLLATE NOCASE,
  戶籍地址     TEXT COLLATE NOCASE,
  行動電話     TEXT COLLATE NOCASE,
  電話         TEXT COLLATE NOCASE
);

-- The trades open to in-school students.
CREATE TABLE 在校生報檢職類 (
  職類代碼     TEXT COLLATE NOCASE PRIMARY KEY,
  職類名稱     TEXT COLLATE NOCASE,
  術科費用     INTEGER,
  檢定限制     TEXT COLLATE NOCASE,
  停辦年度     TEXT COLLATE NOCASE,
  術科費用另計 TEXT COLLATE NOCASE NOT NULL DEFAULT 'N'
);

-- The system parameters: exactly one row.
CREATE TABLE 系統參數 (
  YR            TEXT COLLATE NOCASE,
  STP           TEXT COLLATE NOCASE,
  examkind      TEXT COLLATE NOCASE,
  personpaydate TEXT COLLATE NOCASE,
  Grouppaydate  TEXT COLLATE NOCASE,
  UNITCODE      TEXT COLLATE NOCASE,
  FAMILYBC01    TEXT COLLATE NOCASE,
  FAMILYBC02    TEXT COLLATE NOCASE,
  PostACCOUNT   TEXT COLLATE NOCASE,
  schoolcode    TEXT COLLATE NOCASE,
  cashier       TEXT COLLATE NOCASE,
  accountant    TEXT COLLATE NOCASE,
  President     TEXT COLLATE NOCASE,
  billmode      TEXT COLLATE NOCASE
);

-- The schools of the district.
CREATE TABLE 學校代碼表 (
  代碼     TEXT COLLATE NOCASE PRIMARY KEY,
  學校     TEXT COLLATE NOCASE,
  郵遞區號 TEXT COLLATE NOCASE,
  學校地址 TEXT COLLATE NOCASE
);

CREATE TABLE 特定對象身份別 (
  WEAKID   TEXT COLLATE NOCASE PRIMARY KEY,
  特定對象 TEXT COLLATE NOCASE
);

CREATE TABLE 團報單位清單 (
  unitcode TEXT COLLATE NOCASE PRIMARY KEY,
  unitname TEXT COLLATE NOCASE
);

-- Statistics per trade, rebuilt by the statistics dialog.
CREATE TABLE 報檢總統計表 (
  年度                 TEXT COLLATE NOCASE,
  學校                 TEXT COLLATE NOCASE,
  職類代碼             TEXT COLLATE NOCASE,
  職類名稱             TEXT COLLATE NOCASE,
  總報檢人數           INTEGER DEFAULT 0,
  一般全測             INTEGER DEFAULT 0,
  一般免學             INTEGER DEFAULT 0,
  一般免術             INTEGER DEFAULT 0,
  特定對象全測         INTEGER DEFAULT 0,
  特定對象免學         INTEGER DEFAULT 0,
  特定對象免術         INTEGER DEFAULT 0,
  已銷帳一般全測       INTEGER DEFAULT 0,
  已銷帳一般免學       INTEGER DEFAULT 0,
  已銷帳一般免術       INTEGER DEFAULT 0,
  已銷帳特定對象全測   INTEGER DEFAULT 0,
  已銷帳特定對象免學   INTEGER DEFAULT 0,
  已銷帳特定對象免術   INTEGER DEFAULT 0
);

-- Work table of the class sign-off and confirmation sheets: twelve fixed columns, then one
-- column per trade registered in the class (copied by position; a class registers far fewer
-- than twenty trades), then the label of the student's own trade.
CREATE TABLE 班級報名清單報表用 (
  YR                TEXT COLLATE NOCASE,
  STP               TEXT COLLATE NOCASE,
  EXAMKIND          TEXT COLLATE NOCASE,
  學校              TEXT COLLATE NOCASE,
  部別              TEXT COLLATE NOCASE,
  科                TEXT COLLATE NOCASE,
  年                TEXT COLLATE NOCASE,
  班                TEXT COLLATE NOCASE,
  學號              TEXT COLLATE NOCASE,
  姓名              TEXT COLLATE NOCASE,
  SUMMONEY          INTEGER,
  SchoolCancelMoney INTEGER,
  職類01 TEXT, 職類02 TEXT, 職類03 TEXT, 職類04 TEXT, 職類05 TEXT,
  職類06 TEXT, 職類07 TEXT, 職類08 TEXT, 職類09 TEXT, 職類10 TEXT,
  職類11 TEXT, 職類12 TEXT, 職類13 TEXT, 職類14 TEXT, 職類15 TEXT,
  職類16 TEXT, 職類17 TEXT, 職類18 TEXT, 職類19 TEXT, 職類20 TEXT,
  確定職類          TEXT COLLATE NOCASE
);

-- The report layouts, printed by name.
CREATE TABLE 報表版面 (
  報表名稱 TEXT COLLATE NOCASE PRIMARY KEY,
  版面     TEXT NOT NULL
);
