-- Korvel database: every table, columns in their physical order.
-- korvel-setup runs this file, then seed.sql (and demo.sql with --demo).
-- The program itself never creates tables.

-- Business details and system settings: one row, of_id = 1.
CREATE TABLE velmsys (
  of_id         INTEGER,
  of_default    VARCHAR(1),
  of_no         VARCHAR(3),
  of_name       VARCHAR(80),
  of_branch     VARCHAR(80),
  of_add1       VARCHAR(80),
  of_add2       VARCHAR(80),
  of_add3       VARCHAR(80),
  of_add4       VARCHAR(80),
  of_zip        VARCHAR(5),
  of_add5       VARCHAR(1),
  of_taxid      VARCHAR(13),
  of_tel        VARCHAR(25),
  of_fax        VARCHAR(25),
  of_email      VARCHAR(50),
  of_phead      VARCHAR(1),
  of_state      VARCHAR(1),
  prefix0       VARCHAR(4),
  prefix1       VARCHAR(4),
  prefix2       VARCHAR(4),
  prefix3       VARCHAR(4),
  prefix4       VARCHAR(4),
  prefix5       VARCHAR(4),
  prefix6       VARCHAR(4),
  prefix7       VARCHAR(4),
  prefix8       VARCHAR(4),
  prefix9       VARCHAR(4),
  line1         VARCHAR(1),
  line2         VARCHAR(1),
  line3         VARCHAR(1),
  line4         VARCHAR(1),
  line5         VARCHAR(2),
  line6         VARCHAR(2),
  line9         VARCHAR(1),
  view1         VARCHAR(1),
  view2         VARCHAR(1),
  view3         VARCHAR(1),
  view4         VARCHAR(1),
  head1         VARCHAR(80),
  head2         VARCHAR(80),
  head3         VARCHAR(80),
  head4         VARCHAR(80),
  foot1         VARCHAR(80),
  foot2         VARCHAR(80),
  foot3         VARCHAR(80),
  foot4         VARCHAR(80),
  prn_top       DOUBLE,
  prn_left      DOUBLE,
  prn_c_top     DOUBLE,
  prn_c_left    DOUBLE,
  prn_preview   VARCHAR(1),
  prn_logo      VARCHAR(1),
  com_port      VARCHAR(1),
  skin_business VARCHAR(1),
  skin_service  VARCHAR(1),
  skin_rent     VARCHAR(1),
  have_vat      VARCHAR(1),
  type_vat      VARCHAR(1),
  app_path      VARCHAR(100),
  pack          VARCHAR(20),
  pos_chk_stk   VARCHAR(1),
  pos_print     VARCHAR(1),
  hide_date     VARCHAR(1),
  os            VARCHAR(1),
  langque       VARCHAR(1),
  fg_stock      VARCHAR(1),
  cheque_top    DOUBLE,
  cheque_left   DOUBLE,
  print_copy    INTEGER,
  pos_confirm   VARCHAR(1),
  ctrl_stk      VARCHAR(1),
  auto_mix      VARCHAR(1),
  pos_pass      VARCHAR(1),
  touch         VARCHAR(1),
  of_version    VARCHAR(10),
  fg_sn         VARCHAR(1),
  lang_bill     VARCHAR(1)
);

-- Document number counters: one row, que_id = 1. Each counter holds the last number issued.
CREATE TABLE que (
  que_id     INTEGER PRIMARY KEY,
  of_no      VARCHAR(3),
  que_srv_n  VARCHAR(11),
  que_srv_v  VARCHAR(11),
  que_ord_n  VARCHAR(11),
  que_ord_v  VARCHAR(11),
  que_quo_n  VARCHAR(11),
  que_quo_v  VARCHAR(11),
  que_inv_n  VARCHAR(11),
  que_inv_v  VARCHAR(11),
  que_quo2_n VARCHAR(11),
  que_quo2_v VARCHAR(11),
  que_ren_n  VARCHAR(11),
  que_ren_v  VARCHAR(11),
  que_ret_n  VARCHAR(11),
  que_ret_v  VARCHAR(11),
  rent_ord_n VARCHAR(11),
  rent_ord_v VARCHAR(11),
  serv_ord_n VARCHAR(11),
  serv_ord_v VARCHAR(11)
);

-- Products, one row per code (barcode).
CREATE TABLE product (
  pro_no       VARCHAR(15),
  pro_name     VARCHAR(50),
  attrib       VARCHAR(20),
  pro_brand    VARCHAR(40),
  pro_group    VARCHAR(5),
  how_no       VARCHAR(5),
  pro_type     VARCHAR(100),
  pro_function VARCHAR(40),
  pro_search   VARCHAR(100),
  pro_bprice   DOUBLE,
  pro_sprice   DOUBLE,
  pro_rprice   DOUBLE,
  earn         DOUBLE,
  fine         DOUBLE,
  f_vat        VARCHAR(1),
  warn_term    VARCHAR(10),
  pro_total    DOUBLE,
  pro_unit     VARCHAR(10),
  pro_pack     VARCHAR(15),
  pro_rorder   DOUBLE,
  last_buy     VARCHAR(10),
  last_sale    VARCHAR(10),
  inven_no     VARCHAR(40),
  inv_no       VARCHAR(11),
  fp           VARCHAR(1),
  pro_sp2      DOUBLE,
  pro_sp3      DOUBLE,
  pro_sp4      DOUBLE,
  pro_sp5      DOUBLE,
  cut_stock    VARCHAR(1),
  tax_rate     DOUBLE,
  lot_default  VARCHAR(20),
  scale1       DOUBLE,
  scale2       DOUBLE,
  scale3       DOUBLE,
  scale4       DOUBLE,
  scale5       DOUBLE,
  pro_mix      VARCHAR(5),
  scale1_mix   DOUBLE,
  scale2_mix   DOUBLE,
  scale3_mix   DOUBLE,
  scale4_mix   DOUBLE,
  scale5_mix   DOUBLE,
  price1_mix   DOUBLE,
  price2_mix   DOUBLE,
  price3_mix   DOUBLE,
  price4_mix   DOUBLE,
  price5_mix   DOUBLE,
  type_price   VARCHAR(1)
);

-- Customers and members; "0" is the walk-in customer.
CREATE TABLE customer (
  cust_no       VARCHAR(10),
  cust_flag     VARCHAR(1),
  cust_head     VARCHAR(6),
  cust_name     VARCHAR(100),
  cust_card     VARCHAR(13),
  cust_birth    VARCHAR(10),
  cust_attn     VARCHAR(50),
  cust_add1     VARCHAR(80),
  cust_add2     VARCHAR(80),
  cust_add3     VARCHAR(80),
  cust_add4     VARCHAR(80),
  cust_add5     VARCHAR(1),
  cust_zip      VARCHAR(5),
  cust_tel      VARCHAR(25),
  cust_fax      VARCHAR(25),
  cust_email    VARCHAR(100),
  cust_cre      VARCHAR(6),
  cust_disc     DOUBLE,
  cust_group    VARCHAR(1),
  cust_favorite VARCHAR(200)
);

-- Suppliers.
CREATE TABLE supply (
  cust_no    VARCHAR(10),
  cust_flag  VARCHAR(1),
  cust_head  VARCHAR(6),
  cust_name  VARCHAR(100),
  cust_card  VARCHAR(13),
  cust_birth VARCHAR(10),
  cust_attn  VARCHAR(50),
  cust_add1  VARCHAR(80),
  cust_add2  VARCHAR(80),
  cust_add3  VARCHAR(80),
  cust_add4  VARCHAR(80),
  cust_add5  VARCHAR(1),
  cust_zip   VARCHAR(5),
  cust_tel   VARCHAR(25),
  cust_fax   VARCHAR(25),
  cust_email VARCHAR(100),
  cust_cre   VARCHAR(6),
  cust_disc  DOUBLE,
  cust_group VARCHAR(5),
  cust_rem   VARCHAR(200)
);

-- Staff (salespeople).
CREATE TABLE sale (
  sale_no    VARCHAR(10),
  sale_name  VARCHAR(80),
  sale_com   DOUBLE,
  sale_add1  VARCHAR(80),
  sale_add2  VARCHAR(80),
  sale_add3  VARCHAR(80),
  sale_add4  VARCHAR(80),
  sale_zip   VARCHAR(5),
  sale_tel   VARCHAR(25),
  sale_email VARCHAR(100),
  salary     DOUBLE,
  div_no     VARCHAR(3),
  sale_rem   VARCHAR(200)
);

-- User accounts. passwd holds an Argon2id hash string (libsodium crypto_pwhash_str), never the password itself.
CREATE TABLE market (
  usrname   VARCHAR(16),
  passwd    VARCHAR(128),
  name      VARCHAR(40),
  position  VARCHAR(20),
  ac1       INTEGER,
  ac2       INTEGER,
  ac3       INTEGER,
  ac4       INTEGER,
  ac5       INTEGER,
  ac6       INTEGER,
  ac7       INTEGER,
  ac8       INTEGER,
  ac9       INTEGER,
  ac10      INTEGER,
  ac11      INTEGER,
  ac12      INTEGER,
  ac13      INTEGER,
  ac14      INTEGER,
  ac15      INTEGER,
  ac16      INTEGER,
  ac17      INTEGER,
  ac18      INTEGER,
  ac19      INTEGER,
  ac20      INTEGER,
  ac21      INTEGER,
  ac22      INTEGER,
  ac23      INTEGER,
  ac24      INTEGER,
  ac25      INTEGER,
  ac26      INTEGER,
  ac27      INTEGER,
  ac28      INTEGER,
  ac29      INTEGER,
  ac30      INTEGER,
  per_no    VARCHAR(10),
  type_user VARCHAR(1)
);

-- Usage instructions a product can point to.
CREATE TABLE how (
  how_no   VARCHAR(5),
  how_type VARCHAR(20),
  how_to1  VARCHAR(100),
  how_to2  VARCHAR(100),
  how_to3  VARCHAR(100),
  how_to4  VARCHAR(100)
);

-- Quantity thresholds of the five price levels; the first row is used.
CREATE TABLE scale (
  auto   INTEGER PRIMARY KEY,
  scale1 DOUBLE,
  scale2 DOUBLE,
  scale3 DOUBLE,
  scale4 DOUBLE,
  scale5 DOUBLE,
  scale6 DOUBLE,
  scale7 DOUBLE,
  scale8 DOUBLE,
  attrib VARCHAR(20)
);

-- Promotion groups for mixed-item pricing.
CREATE TABLE scale_mix (
  auto       INTEGER PRIMARY KEY,
  pro_mix    VARCHAR(5),
  pro_qty1   DOUBLE,
  pro_price1 DOUBLE,
  pro_qty2   DOUBLE,
  pro_price2 DOUBLE,
  pro_qty3   DOUBLE,
  pro_price3 DOUBLE,
  pro_qty4   DOUBLE,
  pro_price4 DOUBLE,
  pro_qty5   DOUBLE,
  pro_price5 DOUBLE,
  attrib     VARCHAR(20)
);

-- Product sets.
CREATE TABLE suit (
  suit_no   VARCHAR(15),
  suit_name VARCHAR(80)
);

-- Lines of the product sets, read in auto order.
CREATE TABLE suit1 (
  auto       INTEGER PRIMARY KEY,
  suit_no    VARCHAR(15),
  pro_no     VARCHAR(15),
  pro_name   VARCHAR(50),
  pro_qty    DOUBLE,
  pro_unit   VARCHAR(10),
  pro_group  VARCHAR(5),
  earn       DOUBLE,
  warn_date  VARCHAR(10),
  unit_price DOUBLE,
  discount   DOUBLE,
  sum        DOUBLE,
  tax_rate   DOUBLE,
  tax        DOUBLE,
  total      DOUBLE,
  cut_stock  VARCHAR(1),
  stk_post   DOUBLE
);

-- Quick-sale buttons "001" to "028".
CREATE TABLE declare_product (
  de_no       VARCHAR(3),
  de_show     VARCHAR(3),
  de_pict     VARCHAR(17),
  de_aliase   VARCHAR(15),
  de_pro_no   VARCHAR(13),
  de_pro_name VARCHAR(40)
);

-- Exchange rates: "1" kip per baht, "2" kip per US dollar, "3" baht per US dollar.
CREATE TABLE money_ext (
  mon_type  VARCHAR(1),
  mon_name  VARCHAR(20),
  mon_date  VARCHAR(10),
  mon_local DOUBLE
);

-- Sales, kinds 1 and 2: document headers, one row per number.
CREATE TABLE invoice (
  inv_no         VARCHAR(11),
  of_no          VARCHAR(3),
  ret_no         VARCHAR(11),
  ref_bill       VARCHAR(11),
  p_bill         VARCHAR(20),
  inv_type       VARCHAR(1),
  inv_date       VARCHAR(10),
  inv_time       VARCHAR(11),
  warn_date      VARCHAR(10),
  ret_date       VARCHAR(10),
  cust_no        VARCHAR(10),
  cust_name      VARCHAR(50),
  cust_card      VARCHAR(13),
  cust_birth     VARCHAR(10),
  sale_no        VARCHAR(10),
  sale_name      VARCHAR(50),
  ref_order      VARCHAR(50),
  tax_rate       DOUBLE,
  total          DOUBLE,
  discount       DOUBLE,
  tax            DOUBLE,
  sum_total      DOUBLE,
  due_date       VARCHAR(10),
  get_bill       VARCHAR(10),
  fg_bill        INTEGER,
  get_money      VARCHAR(10),
  fg_money       INTEGER,
  money_ok       VARCHAR(10),
  fg_ok          INTEGER,
  cust_cre       VARCHAR(6),
  cust_disc      DOUBLE,
  earn           DOUBLE,
  fp             VARCHAR(1),
  fg_end         VARCHAR(1),
  fg_bye         VARCHAR(1),
  after_discount DOUBLE,
  cash           DOUBLE,
  mon_type       VARCHAR(1),
  mon_val        DOUBLE
);

-- Sales, kinds 1 and 2: document lines, in auto order (the order of entry).
CREATE TABLE invoice1 (
  auto       INTEGER PRIMARY KEY,
  inv_no     VARCHAR(11),
  of_no      VARCHAR(3),
  inv_ref    VARCHAR(11),
  inv_date   VARCHAR(10),
  inv_time   VARCHAR(11),
  cust_no    VARCHAR(10),
  pro_no     VARCHAR(15),
  pro_name   VARCHAR(50),
  pro_mix    VARCHAR(5),
  attrib     VARCHAR(40),
  attrib2    VARCHAR(40),
  pro_qty    DOUBLE,
  pro_sale   DOUBLE,
  pro_result DOUBLE,
  pro_unit   VARCHAR(10),
  unit_price DOUBLE,
  type_price VARCHAR(1),
  pro_sprice DOUBLE,
  pro_sp2    DOUBLE,
  pro_sp3    DOUBLE,
  pro_sp4    DOUBLE,
  pro_sp5    DOUBLE,
  earn       DOUBLE,
  warn_date  VARCHAR(10),
  exp_date   VARCHAR(10),
  discount   DOUBLE,
  v_status   VARCHAR(1),
  price      DOUBLE,
  s_price    DOUBLE,
  fg_bill    INTEGER,
  p_bill     VARCHAR(11),
  tax_rate   DOUBLE,
  tax        DOUBLE,
  old_total  DOUBLE,
  total      DOUBLE,
  cut_stock  VARCHAR(1),
  stk_post   DOUBLE
);

-- Goods received, kinds 3 and 4: document headers, one row per number.
CREATE TABLE order0 (
  inv_no         VARCHAR(11),
  of_no          VARCHAR(3),
  ret_no         VARCHAR(11),
  ref_bill       VARCHAR(11),
  p_bill         VARCHAR(20),
  inv_type       VARCHAR(1),
  inv_date       VARCHAR(10),
  inv_time       VARCHAR(11),
  warn_date      VARCHAR(10),
  ret_date       VARCHAR(10),
  cust_no        VARCHAR(10),
  cust_name      VARCHAR(50),
  cust_card      VARCHAR(13),
  cust_birth     VARCHAR(10),
  sale_no        VARCHAR(10),
  sale_name      VARCHAR(50),
  ref_order      VARCHAR(20),
  tax_rate       DOUBLE,
  total          DOUBLE,
  discount       DOUBLE,
  tax            DOUBLE,
  sum_total      DOUBLE,
  due_date       VARCHAR(10),
  get_bill       VARCHAR(10),
  fg_bill        INTEGER,
  get_money      VARCHAR(10),
  fg_money       INTEGER,
  money_ok       VARCHAR(10),
  fg_ok          INTEGER,
  cust_cre       VARCHAR(6),
  cust_disc      DOUBLE,
  earn           DOUBLE,
  fp             VARCHAR(1),
  fg_end         VARCHAR(1),
  fg_bye         VARCHAR(1),
  after_discount DOUBLE,
  cash           DOUBLE,
  mon_type       VARCHAR(1),
  mon_val        DOUBLE
);

-- Goods received, kinds 3 and 4: document lines, in auto order (the order of entry).
CREATE TABLE order1 (
  auto       INTEGER PRIMARY KEY,
  inv_no     VARCHAR(11),
  of_no      VARCHAR(3),
  inv_ref    VARCHAR(11),
  inv_date   VARCHAR(10),
  inv_time   VARCHAR(11),
  cust_no    VARCHAR(10),
  pro_no     VARCHAR(15),
  pro_name   VARCHAR(50),
  pro_mix    VARCHAR(5),
  attrib     VARCHAR(40),
  attrib2    VARCHAR(40),
  pro_qty    DOUBLE,
  pro_sale   DOUBLE,
  pro_result DOUBLE,
  pro_unit   VARCHAR(10),
  unit_price DOUBLE,
  type_price VARCHAR(1),
  pro_sprice DOUBLE,
  pro_sp2    DOUBLE,
  pro_sp3    DOUBLE,
  pro_sp4    DOUBLE,
  pro_sp5    DOUBLE,
  earn       DOUBLE,
  warn_date  VARCHAR(10),
  exp_date   VARCHAR(10),
  discount   DOUBLE,
  v_status   VARCHAR(1),
  price      DOUBLE,
  s_price    DOUBLE,
  fg_bill    INTEGER,
  p_bill     VARCHAR(11),
  tax_rate   DOUBLE,
  tax        DOUBLE,
  old_total  DOUBLE,
  total      DOUBLE,
  cut_stock  VARCHAR(1),
  stk_post   DOUBLE
);

-- Purchase orders, kinds 5 and 6: document headers, one row per number.
CREATE TABLE tmpord (
  inv_no         VARCHAR(11),
  of_no          VARCHAR(3),
  ret_no         VARCHAR(11),
  ref_bill       VARCHAR(11),
  p_bill         VARCHAR(20),
  inv_type       VARCHAR(1),
  inv_date       VARCHAR(10),
  inv_time       VARCHAR(11),
  warn_date      VARCHAR(10),
  ret_date       VARCHAR(10),
  cust_no        VARCHAR(10),
  cust_name      VARCHAR(50),
  cust_card      VARCHAR(13),
  cust_birth     VARCHAR(10),
  sale_no        VARCHAR(10),
  sale_name      VARCHAR(50),
  ref_order      VARCHAR(50),
  tax_rate       DOUBLE,
  total          DOUBLE,
  discount       DOUBLE,
  tax            DOUBLE,
  sum_total      DOUBLE,
  due_date       VARCHAR(10),
  get_bill       VARCHAR(10),
  fg_bill        INTEGER,
  get_money      VARCHAR(10),
  fg_money       INTEGER,
  money_ok       VARCHAR(10),
  fg_ok          INTEGER,
  cust_cre       VARCHAR(6),
  cust_disc      DOUBLE,
  earn           DOUBLE,
  fp             VARCHAR(1),
  fg_end         VARCHAR(1),
  fg_bye         VARCHAR(1),
  after_discount DOUBLE,
  cash           DOUBLE,
  mon_type       VARCHAR(1),
  mon_val        DOUBLE
);

-- Purchase orders, kinds 5 and 6: document lines, in auto order (the order of entry).
CREATE TABLE tmpord1 (
  auto       INTEGER PRIMARY KEY,
  inv_no     VARCHAR(11),
  of_no      VARCHAR(3),
  inv_ref    VARCHAR(11),
  inv_date   VARCHAR(10),
  inv_time   VARCHAR(11),
  cust_no    VARCHAR(10),
  pro_no     VARCHAR(15),
  pro_name   VARCHAR(50),
  pro_mix    VARCHAR(5),
  attrib     VARCHAR(40),
  attrib2    VARCHAR(40),
  pro_qty    DOUBLE,
  pro_sale   DOUBLE,
  pro_result DOUBLE,
  pro_unit   VARCHAR(10),
  unit_price DOUBLE,
  type_price VARCHAR(1),
  pro_sprice DOUBLE,
  pro_sp2    DOUBLE,
  pro_sp3    DOUBLE,
  pro_sp4    DOUBLE,
  pro_sp5    DOUBLE,
  earn       DOUBLE,
  warn_date  VARCHAR(10),
  exp_date   VARCHAR(10),
  discount   DOUBLE,
  v_status   VARCHAR(1),
  price      DOUBLE,
  s_price    DOUBLE,
  fg_bill    INTEGER,
  p_bill     VARCHAR(11),
  tax_rate   DOUBLE,
  tax        DOUBLE,
  old_total  DOUBLE,
  total      DOUBLE,
  cut_stock  VARCHAR(1),
  stk_post   DOUBLE
);

-- Quotations, kinds 7 and 8: document headers, one row per number.
CREATE TABLE quotation (
  inv_no         VARCHAR(11),
  of_no          VARCHAR(3),
  ret_no         VARCHAR(11),
  ref_bill       VARCHAR(11),
  p_bill         VARCHAR(20),
  inv_type       VARCHAR(1),
  inv_date       VARCHAR(10),
  inv_time       VARCHAR(11),
  warn_date      VARCHAR(10),
  ret_date       VARCHAR(10),
  cust_no        VARCHAR(10),
  cust_name      VARCHAR(50),
  cust_card      VARCHAR(13),
  cust_birth     VARCHAR(10),
  sale_no        VARCHAR(10),
  sale_name      VARCHAR(50),
  ref_order      VARCHAR(50),
  tax_rate       DOUBLE,
  total          DOUBLE,
  discount       DOUBLE,
  tax            DOUBLE,
  sum_total      DOUBLE,
  due_date       VARCHAR(10),
  get_bill       VARCHAR(10),
  fg_bill        INTEGER,
  get_money      VARCHAR(10),
  fg_money       INTEGER,
  money_ok       VARCHAR(10),
  fg_ok          INTEGER,
  cust_cre       VARCHAR(6),
  cust_disc      DOUBLE,
  earn           DOUBLE,
  fp             VARCHAR(1),
  fg_end         VARCHAR(1),
  fg_bye         VARCHAR(1),
  after_discount DOUBLE,
  cash           DOUBLE,
  mon_type       VARCHAR(1),
  mon_val        DOUBLE
);

-- Quotations, kinds 7 and 8: document lines, in auto order (the order of entry).
CREATE TABLE quotation1 (
  auto       INTEGER PRIMARY KEY,
  inv_no     VARCHAR(11),
  of_no      VARCHAR(3),
  inv_ref    VARCHAR(11),
  inv_date   VARCHAR(10),
  inv_time   VARCHAR(11),
  cust_no    VARCHAR(10),
  pro_no     VARCHAR(15),
  pro_name   VARCHAR(50),
  pro_mix    VARCHAR(5),
  attrib     VARCHAR(40),
  attrib2    VARCHAR(40),
  pro_qty    DOUBLE,
  pro_sale   DOUBLE,
  pro_result DOUBLE,
  pro_unit   VARCHAR(10),
  unit_price DOUBLE,
  type_price VARCHAR(1),
  pro_sprice DOUBLE,
  pro_sp2    DOUBLE,
  pro_sp3    DOUBLE,
  pro_sp4    DOUBLE,
  pro_sp5    DOUBLE,
  earn       DOUBLE,
  warn_date  VARCHAR(10),
  exp_date   VARCHAR(10),
  discount   DOUBLE,
  v_status   VARCHAR(1),
  price      DOUBLE,
  s_price    DOUBLE,
  fg_bill    INTEGER,
  p_bill     VARCHAR(11),
  tax_rate   DOUBLE,
  tax        DOUBLE,
  old_total  DOUBLE,
  total      DOUBLE,
  cut_stock  VARCHAR(1),
  stk_post   DOUBLE
);

-- Work table of the stock card report.
CREATE TABLE memory_stock (
  inv_no      VARCHAR(20),
  inv_date    VARCHAR(10),
  inv_time    VARCHAR(11),
  due_date    VARCHAR(10),
  cust_no     VARCHAR(10),
  cust_name   VARCHAR(80),
  sum_total   DOUBLE,
  fg_ok       INTEGER,
  pro_no      VARCHAR(15),
  pro_name    VARCHAR(50),
  attrib      VARCHAR(20),
  pro_qty     DOUBLE,
  pro_unit    VARCHAR(10),
  unit_bprice DOUBLE,
  unit_price  DOUBLE,
  tax_rate    DOUBLE,
  bprice      DOUBLE,
  price       DOUBLE,
  tax         DOUBLE
);

-- Work table of the reorder-point report.
CREATE TABLE tmp_pro_point (
  pro_no      VARCHAR(15),
  pro_name    VARCHAR(50),
  mpro_total  DOUBLE,
  mpro_rorder DOUBLE
);
-- Keys: a duplicate can never be stored.
CREATE UNIQUE INDEX ux_invoice_inv_no   ON invoice (inv_no);
CREATE UNIQUE INDEX ux_order0_inv_no    ON order0 (inv_no);
CREATE UNIQUE INDEX ux_tmpord_inv_no    ON tmpord (inv_no);
CREATE UNIQUE INDEX ux_quotation_inv_no ON quotation (inv_no);
CREATE UNIQUE INDEX ux_product_pro_no   ON product (pro_no);
CREATE UNIQUE INDEX ux_customer_cust_no ON customer (cust_no);
CREATE UNIQUE INDEX ux_supply_cust_no   ON supply (cust_no);
CREATE UNIQUE INDEX ux_sale_sale_no     ON sale (sale_no);
CREATE UNIQUE INDEX ux_market_usrname   ON market (usrname COLLATE NOCASE);
CREATE UNIQUE INDEX ux_market_per_no    ON market (per_no);
CREATE UNIQUE INDEX ux_declare_de_no    ON declare_product (de_no);
CREATE UNIQUE INDEX ux_money_ext_type   ON money_ext (mon_type);
CREATE UNIQUE INDEX ux_suit_suit_no     ON suit (suit_no);

-- Look-ups. Headers are found by number through their keys above; a series
-- (the numbers that begin with a head) is the range [head, next head) of that
-- key. Document lines are read by their document number; the lines of one
-- product, lot and movement code are found in entry order (auto).
CREATE INDEX ix_invoice1_inv_no    ON invoice1 (inv_no);
CREATE INDEX ix_order1_inv_no      ON order1 (inv_no);
CREATE INDEX ix_tmpord1_inv_no     ON tmpord1 (inv_no);
CREATE INDEX ix_quotation1_inv_no  ON quotation1 (inv_no);
CREATE INDEX ix_invoice1_stock     ON invoice1 (pro_no, attrib, stk_post);
CREATE INDEX ix_order1_stock       ON order1 (pro_no, attrib, stk_post);
CREATE INDEX ix_product_pro_name   ON product (pro_name);
CREATE INDEX ix_product_pro_group  ON product (pro_group);
CREATE INDEX ix_customer_cust_tel  ON customer (cust_tel);
CREATE INDEX ix_suit1_suit_no      ON suit1 (suit_no);
CREATE INDEX ix_scale_mix_pro_mix  ON scale_mix (pro_mix);

-- The best-seller rankings select the lines of a period through the date key
-- yyyymmdd built from the "dd/mm/yyyy" text; SQLite uses these indexes when a
-- statement writes the same expression. The headers' periods are read through
-- (a header is small, and an index on them would cost every bill a page more).
CREATE INDEX ix_invoice1_date      ON invoice1 (substr(inv_date,7,4) || substr(inv_date,4,2) || substr(inv_date,1,2));
CREATE INDEX ix_order1_date        ON order1 (substr(inv_date,7,4) || substr(inv_date,4,2) || substr(inv_date,1,2));

-- Stock sums of each product and lot, kept by the triggers below from every
-- write to order1 and invoice1, so that a stock figure is one row read however
-- many lines a product has. Quantities and prices are counted in
-- ten-thousandths, each line's value rounded to four decimals as the stock
-- rules take it. attrib_null marks the lines whose attrib is NULL: they count
-- in a product's stock but in no lot's.
--   qty_in    goods received (order1, stk_post 2)
--   qty_out   sold (invoice1, stk_post 1)
--   cost_sum  goods received: the net unit prices (unit_price less the line discount)
--   cost_rows goods received: the number of lines
CREATE TABLE stock_lot (
  pro_no      VARCHAR(15) NOT NULL,
  attrib      VARCHAR(40) NOT NULL,
  attrib_null INTEGER NOT NULL,
  qty_in      INTEGER NOT NULL,
  qty_out     INTEGER NOT NULL,
  cost_sum    INTEGER NOT NULL,
  cost_rows   INTEGER NOT NULL,
  PRIMARY KEY (pro_no, attrib, attrib_null)
) WITHOUT ROWID;

-- Each trigger adds a line's values to the row of its product and lot, or
-- takes them away (the same values negated); an edited line is taken away as
-- it was and added as it is. The net unit price is u - u * d / 100 rounded
-- once to four decimals, halves away from zero, in ten-thousandths.

CREATE TRIGGER tr_order1_stock_insert AFTER INSERT ON order1
WHEN new.stk_post = 2 AND new.pro_no IS NOT NULL
BEGIN
  INSERT INTO stock_lot (pro_no, attrib, attrib_null, qty_in, qty_out, cost_sum, cost_rows)
  SELECT new.pro_no, coalesce(new.attrib, ''), new.attrib IS NULL,
         q, 0, (u - (u * d + (CASE WHEN u * d < 0 THEN -500000 ELSE 500000 END)) / 1000000), 1
  FROM (SELECT cast(round(coalesce(new.pro_qty, 0) * 10000) AS INTEGER) AS q,
             cast(round(coalesce(new.unit_price, 0) * 10000) AS INTEGER) AS u,
             cast(round(coalesce(new.discount, 0) * 10000) AS INTEGER) AS d)
  WHERE true
  ON CONFLICT (pro_no, attrib, attrib_null) DO UPDATE SET
    qty_in = qty_in + excluded.qty_in, qty_out = qty_out + excluded.qty_out,
    cost_sum = cost_sum + excluded.cost_sum, cost_rows = cost_rows + excluded.cost_rows;
END;

CREATE TRIGGER tr_order1_stock_delete AFTER DELETE ON order1
WHEN old.stk_post = 2 AND old.pro_no IS NOT NULL
BEGIN
  INSERT INTO stock_lot (pro_no, attrib, attrib_null, qty_in, qty_out, cost_sum, cost_rows)
  SELECT old.pro_no, coalesce(old.attrib, ''), old.attrib IS NULL,
         -q, 0, -(u - (u * d + (CASE WHEN u * d < 0 THEN -500000 ELSE 500000 END)) / 1000000), -1
  FROM (SELECT cast(round(coalesce(old.pro_qty, 0) * 10000) AS INTEGER) AS q,
             cast(round(coalesce(old.unit_price, 0) * 10000) AS INTEGER) AS u,
             cast(round(coalesce(old.discount, 0) * 10000) AS INTEGER) AS d)
  WHERE true
  ON CONFLICT (pro_no, attrib, attrib_null) DO UPDATE SET
    qty_in = qty_in + excluded.qty_in, qty_out = qty_out + excluded.qty_out,
    cost_sum = cost_sum + excluded.cost_sum, cost_rows = cost_rows + excluded.cost_rows;
END;

CREATE TRIGGER tr_order1_stock_update_old AFTER UPDATE OF pro_no, attrib, pro_qty, stk_post, unit_price, discount ON order1
WHEN old.stk_post = 2 AND old.pro_no IS NOT NULL
BEGIN
  INSERT INTO stock_lot (pro_no, attrib, attrib_null, qty_in, qty_out, cost_sum, cost_rows)
  SELECT old.pro_no, coalesce(old.attrib, ''), old.attrib IS NULL,
         -q, 0, -(u - (u * d + (CASE WHEN u * d < 0 THEN -500000 ELSE 500000 END)) / 1000000), -1
  FROM (SELECT cast(round(coalesce(old.pro_qty, 0) * 10000) AS INTEGER) AS q,
             cast(round(coalesce(old.unit_price, 0) * 10000) AS INTEGER) AS u,
             cast(round(coalesce(old.discount, 0) * 10000) AS INTEGER) AS d)
  WHERE true
  ON CONFLICT (pro_no, attrib, attrib_null) DO UPDATE SET
    qty_in = qty_in + excluded.qty_in, qty_out = qty_out + excluded.qty_out,
    cost_sum = cost_sum + excluded.cost_sum, cost_rows = cost_rows + excluded.cost_rows;
END;

CREATE TRIGGER tr_order1_stock_update_new AFTER UPDATE OF pro_no, attrib, pro_qty, stk_post, unit_price, discount ON order1
WHEN new.stk_post = 2 AND new.pro_no IS NOT NULL
BEGIN
  INSERT INTO stock_lot (pro_no, attrib, attrib_null, qty_in, qty_out, cost_sum, cost_rows)
  SELECT new.pro_no, coalesce(new.attrib, ''), new.attrib IS NULL,
         q, 0, (u - (u * d + (CASE WHEN u * d < 0 THEN -500000 ELSE 500000 END)) / 1000000), 1
  FROM (SELECT cast(round(coalesce(new.pro_qty, 0) * 10000) AS INTEGER) AS q,
             cast(round(coalesce(new.unit_price, 0) * 10000) AS INTEGER) AS u,
             cast(round(coalesce(new.discount, 0) * 10000) AS INTEGER) AS d)
  WHERE true
  ON CONFLICT (pro_no, attrib, attrib_null) DO UPDATE SET
    qty_in = qty_in + excluded.qty_in, qty_out = qty_out + excluded.qty_out,
    cost_sum = cost_sum + excluded.cost_sum, cost_rows = cost_rows + excluded.cost_rows;
END;

CREATE TRIGGER tr_invoice1_stock_insert AFTER INSERT ON invoice1
WHEN new.stk_post = 1 AND new.pro_no IS NOT NULL
BEGIN
  INSERT INTO stock_lot (pro_no, attrib, attrib_null, qty_in, qty_out, cost_sum, cost_rows)
  SELECT new.pro_no, coalesce(new.attrib, ''), new.attrib IS NULL, 0, q, 0, 0
  FROM (SELECT cast(round(coalesce(new.pro_qty, 0) * 10000) AS INTEGER) AS q)
  WHERE true
  ON CONFLICT (pro_no, attrib, attrib_null) DO UPDATE SET
    qty_in = qty_in + excluded.qty_in, qty_out = qty_out + excluded.qty_out,
    cost_sum = cost_sum + excluded.cost_sum, cost_rows = cost_rows + excluded.cost_rows;
END;

CREATE TRIGGER tr_invoice1_stock_delete AFTER DELETE ON invoice1
WHEN old.stk_post = 1 AND old.pro_no IS NOT NULL
BEGIN
  INSERT INTO stock_lot (pro_no, attrib, attrib_null, qty_in, qty_out, cost_sum, cost_rows)
  SELECT old.pro_no, coalesce(old.attrib, ''), old.attrib IS NULL, 0, -q, 0, 0
  FROM (SELECT cast(round(coalesce(old.pro_qty, 0) * 10000) AS INTEGER) AS q)
  WHERE true
  ON CONFLICT (pro_no, attrib, attrib_null) DO UPDATE SET
    qty_in = qty_in + excluded.qty_in, qty_out = qty_out + excluded.qty_out,
    cost_sum = cost_sum + excluded.cost_sum, cost_rows = cost_rows + excluded.cost_rows;
END;

CREATE TRIGGER tr_invoice1_stock_update_old AFTER UPDATE OF pro_no, attrib, pro_qty, stk_post ON invoice1
WHEN old.stk_post = 1 AND old.pro_no IS NOT NULL
BEGIN
  INSERT INTO stock_lot (pro_no, attrib, attrib_null, qty_in, qty_out, cost_sum, cost_rows)
  SELECT old.pro_no, coalesce(old.attrib, ''), old.attrib IS NULL, 0, -q, 0, 0
  FROM (SELECT cast(round(coalesce(old.pro_qty, 0) * 10000) AS INTEGER) AS q)
  WHERE true
  ON CONFLICT (pro_no, attrib, attrib_null) DO UPDATE SET
    qty_in = qty_in + excluded.qty_in, qty_out = qty_out + excluded.qty_out,
    cost_sum = cost_sum + excluded.cost_sum, cost_rows = cost_rows + excluded.cost_rows;
END;

CREATE TRIGGER tr_invoice1_stock_update_new AFTER UPDATE OF pro_no, attrib, pro_qty, stk_post ON invoice1
WHEN new.stk_post = 1 AND new.pro_no IS NOT NULL
BEGIN
  INSERT INTO stock_lot (pro_no, attrib, attrib_null, qty_in, qty_out, cost_sum, cost_rows)
  SELECT new.pro_no, coalesce(new.attrib, ''), new.attrib IS NULL, 0, q, 0, 0
  FROM (SELECT cast(round(coalesce(new.pro_qty, 0) * 10000) AS INTEGER) AS q)
  WHERE true
  ON CONFLICT (pro_no, attrib, attrib_null) DO UPDATE SET
    qty_in = qty_in + excluded.qty_in, qty_out = qty_out + excluded.qty_out,
    cost_sum = cost_sum + excluded.cost_sum, cost_rows = cost_rows + excluded.cost_rows;
END;
