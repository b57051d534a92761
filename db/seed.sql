-- The rows a new installation needs. korvel-setup runs this after schema.sql
-- and then stores the administrator's password hash in market.passwd.

INSERT INTO velmsys (
  of_id, of_default, of_no, of_name, of_branch, of_add1, of_add2, of_add3, of_add4, of_zip, of_add5,
  of_taxid, of_tel, of_fax, of_email, of_phead, of_state,
  prefix0, prefix1, prefix2, prefix3, prefix4, prefix5, prefix6, prefix7, prefix8, prefix9,
  line1, line2, line3, line4, line5, line6, line9, view1, view2, view3, view4,
  head1, head2, head3, head4, foot1, foot2, foot3, foot4,
  prn_top, prn_left, prn_c_top, prn_c_left, prn_preview, prn_logo,
  com_port, skin_business, skin_service, skin_rent, have_vat, type_vat, app_path, pack,
  pos_chk_stk, pos_print, hide_date, os, langque, fg_stock, cheque_top, cheque_left, print_copy,
  pos_confirm, ctrl_stk, auto_mix, pos_pass, touch, of_version, fg_sn, lang_bill)
VALUES (
  1, '1', '000', 'ร้านค้าของฉัน', 'สำนักงานใหญ่', '', '', '', '', '', '',
  '', '', '', '', '0', '0',
  'BILL', 'BILL', 'BILL', 'RECV', 'RECV', 'PORD', 'PORD', 'QUOT', 'QUOT', 'BILL',
  '1', '1', '0', '0', '2', '0', '0', '0', '1', '0', '0',
  '', '', '', '', '', '', '', '',
  0, 0, 0, 0, '1', '0',
  '0', '0', '0', '0', '0', '1', '', '',
  '1', '1', '1', '0', '0', '0', 0, 0, 1,
  '0', '0', '0', '0', '0', '1.0', '0', '0');

INSERT INTO que (que_id, of_no, que_srv_n, que_srv_v, que_ord_n, que_ord_v, que_quo_n, que_quo_v,
  que_inv_n, que_inv_v, que_quo2_n, que_quo2_v)
VALUES (1, '000', '0', '0', '', '', '', '', '', '', '', '');

-- Placeholder rates; the exchange-rate screen keeps them up to date.
INSERT INTO money_ext (mon_type, mon_name, mon_date, mon_local) VALUES ('1', 'กีบ / บาท', '', 640);
INSERT INTO money_ext (mon_type, mon_name, mon_date, mon_local) VALUES ('2', 'กีบ / ดอลลาร์', '', 21500);
INSERT INTO money_ext (mon_type, mon_name, mon_date, mon_local) VALUES ('3', 'บาท / ดอลลาร์', '', 34);

INSERT INTO scale (auto, scale1, scale2, scale3, scale4, scale5, scale6, scale7, scale8, attrib)
VALUES (1, 1, 10, 20, 50, 100, 0, 0, 0, '');

-- The 28 quick-sale buttons, unassigned.
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('001', '001', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('002', '002', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('003', '003', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('004', '004', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('005', '005', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('006', '006', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('007', '007', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('008', '008', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('009', '009', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('010', '010', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('011', '011', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('012', '012', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('013', '013', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('014', '014', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('015', '015', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('016', '016', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('017', '017', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('018', '018', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('019', '019', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('020', '020', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('021', '021', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('022', '022', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('023', '023', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('024', '024', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('025', '025', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('026', '026', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('027', '027', '', '', '', '');
INSERT INTO declare_product (de_no, de_show, de_pict, de_aliase, de_pro_no, de_pro_name) VALUES ('028', '028', '', '', '', '');

-- The walk-in customer.
INSERT INTO customer (cust_no, cust_flag, cust_head, cust_name, cust_card, cust_birth, cust_attn, cust_add1, cust_add2,
  cust_add3, cust_add4, cust_add5, cust_zip, cust_tel, cust_fax, cust_email, cust_cre, cust_disc, cust_group, cust_favorite)
VALUES ('0', '', '', 'ลูกค้าทั่วไป', '', '', 'สนง.ใหญ่', '', '', '', '', '', '', '', '', '', 'สด', 0, '', '');

-- The administrator and the staff row the account belongs to.
INSERT INTO sale (sale_no, sale_name, sale_com, sale_add1, sale_add2, sale_add3, sale_add4, sale_zip, sale_tel, sale_email, salary, div_no, sale_rem)
VALUES ('001', 'ผู้ดูแลระบบ', 0, '', '', '', '', '', '', '', 0, '', '');
INSERT INTO market (usrname, passwd, name, position, ac1, ac2, ac3, ac4, ac5, ac6, ac7, ac8, ac9, ac10, ac11, ac12, ac13, ac14, ac15, ac16, ac17, ac18, ac19, ac20, ac21, ac22, ac23, ac24, ac25, ac26, ac27, ac28, ac29, ac30, per_no, type_user)
VALUES ('admin', '', 'ผู้ดูแลระบบ', '', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, '001', '1');
