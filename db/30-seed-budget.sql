-- The template budget that the setup wizard copies into a new wedding: expense categories with their
-- suggested share of the total budget (the shares add up to 100) and the usual lines of each category.
-- Categories with VendorRequired -1 are priced from professionals' quotes; the others (things the couple
-- buys themselves) get an actual-cost worksheet. Line names must be unique within a category, because
-- every worksheet refuses a second line of the same name. PaidBy follows the traditional split of costs
-- so that the payer list offers the usual names from the start; couples change it as they like.

INSERT INTO DefCategories (CategoryID, Category, VendorRequired, PercentBgt) VALUES
  (1, 'Ceremony', -1, 2),
  (2, 'Reception Venue', -1, 13),
  (3, 'Catering', -1, 25),
  (4, 'Wedding Cake', -1, 2),
  (5, 'Photography', -1, 10),
  (6, 'Videography', -1, 4),
  (7, 'Music and Entertainment', -1, 7),
  (8, 'Flowers and Decorations', -1, 8),
  (9, 'Attire', 0, 7),
  (10, 'Wedding Rings', 0, 3),
  (11, 'Stationery', -1, 2),
  (12, 'Transportation', -1, 2),
  (13, 'Favors', 0, 1),
  (14, 'Hair and Makeup', -1, 2),
  (15, 'Officiant', -1, 1),
  (16, 'Rentals', -1, 3),
  (17, 'Honeymoon', 0, 5),
  (18, 'Gifts', 0, 1),
  (19, 'Miscellaneous', 0, 2);

INSERT INTO DefExpenseItems (CategoryID, Item, Description, Qty, Tax, Tip, PaidBy) VALUES
  (1, 'Ceremony site fee', 'Rental of the church, chapel or ceremony location', 1, 0, 0, 'Bride''s Family'),
  (1, 'Ceremony musicians', 'Organist, soloist or string quartet for the ceremony', 1, 0, 0, 'Bride''s Family'),
  (1, 'Aisle runner', 'Runner for the ceremony aisle', 1, -1, 0, 'Bride''s Family'),
  (1, 'Unity candle', 'Candle set for the unity ceremony', 1, -1, 0, 'Bride''s Family'),
  (1, 'Marriage license', 'Fee for the marriage license', 1, 0, 0, 'Groom'),

  (2, 'Reception site rental', 'Rental fee of the reception hall or venue', 1, -1, 0, 'Bride''s Family'),
  (2, 'Service charge', 'Venue service charge', 1, -1, 0, 'Bride''s Family'),
  (2, 'Security deposit', 'Refundable deposit held by the venue', 1, 0, 0, 'Bride''s Family'),
  (2, 'Parking and valet', 'Parking or valet service for guests', 1, -1, -1, 'Bride''s Family'),
  (2, 'Coat check', 'Coat check attendants', 1, -1, -1, 'Bride''s Family'),

  (3, 'Cocktail hour hors d''oeuvres', 'Per guest; set the quantity to your guest count', 100, -1, -1, 'Bride''s Family'),
  (3, 'Dinner', 'Per guest; set the quantity to your guest count', 100, -1, -1, 'Bride''s Family'),
  (3, 'Bar service', 'Open bar or drinks per guest', 100, -1, -1, 'Bride''s Family'),
  (3, 'Champagne toast', 'Per guest; set the quantity to your guest count', 100, -1, -1, 'Bride''s Family'),
  (3, 'Wine with dinner', 'Bottles of wine served with the meal', 20, -1, -1, 'Bride''s Family'),
  (3, 'Bartenders', 'Bartenders for the reception', 2, 0, -1, 'Bride''s Family'),
  (3, 'Wait staff', 'Servers for the reception', 1, 0, -1, 'Bride''s Family'),
  (3, 'Cake cutting fee', 'Charged by some caterers to cut and serve the cake', 1, -1, 0, 'Bride''s Family'),
  (3, 'Rehearsal dinner', 'Dinner for the wedding party the night before', 1, -1, -1, 'Groom''s Family'),

  (4, 'Wedding cake', 'Tiered cake for the reception', 1, -1, 0, 'Bride''s Family'),
  (4, 'Groom''s cake', 'Traditional second cake', 1, -1, 0, 'Groom''s Family'),
  (4, 'Cake topper', 'Decoration for the top of the cake', 1, -1, 0, 'Bride''s Family'),
  (4, 'Cake delivery and setup', 'Delivery of the cake to the reception', 1, -1, 0, 'Bride''s Family'),
  (4, 'Cake knife and server set', 'Knife and server for the cake cutting', 1, -1, 0, 'Bride''s Family'),

  (5, 'Photography package', 'Coverage of the ceremony and reception', 1, -1, 0, 'Bride''s Family'),
  (5, 'Engagement photos', 'Engagement photo session', 1, -1, 0, 'Bride''s Family'),
  (5, 'Wedding album', 'Printed album of the wedding', 1, -1, 0, 'Bride''s Family'),
  (5, 'Parents'' albums', 'Smaller albums for the parents', 2, -1, 0, 'Bride''s Family'),
  (5, 'Additional prints', 'Prints ordered after the wedding', 1, -1, 0, 'Bride''s Family'),
  (5, 'Second photographer', 'Assistant photographer', 1, -1, 0, 'Bride''s Family'),

  (6, 'Videography package', 'Video of the ceremony and reception', 1, -1, 0, 'Bride''s Family'),
  (6, 'Highlight film', 'Short edited film of the day', 1, -1, 0, 'Bride''s Family'),
  (6, 'Copies of the video', 'Copies for family members', 2, -1, 0, 'Bride''s Family'),

  (7, 'Reception band or DJ', 'Music and master of ceremonies for the reception', 1, 0, -1, 'Bride''s Family'),
  (7, 'Cocktail hour musicians', 'Pianist, guitarist or trio for the cocktail hour', 1, 0, -1, 'Bride''s Family'),
  (7, 'Sound and lighting', 'Sound system, microphones and dance floor lighting', 1, -1, 0, 'Bride''s Family'),
  (7, 'Photo booth', 'Photo booth rental with prints', 1, -1, 0, 'Bride''s Family'),

  (8, 'Bride''s bouquet', 'Bouquet of the bride', 1, -1, 0, 'Groom'),
  (8, 'Bridesmaids'' bouquets', 'One per bridesmaid', 4, -1, 0, 'Bride''s Family'),
  (8, 'Boutonnieres', 'For the groom, groomsmen, ushers and fathers', 8, -1, 0, 'Groom'),
  (8, 'Corsages', 'For the mothers and grandmothers', 4, -1, 0, 'Groom'),
  (8, 'Flower girl basket and petals', 'Basket and petals for the flower girl', 1, -1, 0, 'Bride''s Family'),
  (8, 'Ceremony arrangements', 'Altar and aisle flowers', 2, -1, 0, 'Bride''s Family'),
  (8, 'Centerpieces', 'One per reception table', 12, -1, 0, 'Bride''s Family'),
  (8, 'Cake flowers', 'Flowers on and around the cake', 1, -1, 0, 'Bride''s Family'),
  (8, 'Candles and lighting decor', 'Candles, lanterns and string lights', 1, -1, 0, 'Bride''s Family'),
  (8, 'Florist delivery and setup', 'Delivery and setup of the flowers', 1, -1, 0, 'Bride''s Family'),

  (9, 'Wedding gown', 'The bride''s gown', 1, -1, 0, 'Bride''s Family'),
  (9, 'Gown alterations', 'Fittings and alterations', 1, -1, 0, 'Bride''s Family'),
  (9, 'Veil or headpiece', 'Veil, tiara or hair accessory', 1, -1, 0, 'Bride''s Family'),
  (9, 'Bride''s shoes', 'Shoes for the bride', 1, -1, 0, 'Bride'),
  (9, 'Lingerie', 'Undergarments for the gown', 1, -1, 0, 'Bride'),
  (9, 'Jewelry', 'Necklace and earrings', 1, -1, 0, 'Bride'),
  (9, 'Garter', 'Garter for the garter toss', 1, -1, 0, 'Bride'),
  (9, 'Groom''s tuxedo or suit', 'Rental or purchase', 1, -1, 0, 'Groom'),
  (9, 'Groom''s shoes and accessories', 'Shoes, tie, cuff links', 1, -1, 0, 'Groom'),

  (10, 'Engagement ring', 'The bride''s engagement ring', 1, -1, 0, 'Groom'),
  (10, 'Bride''s wedding band', 'The bride''s ring', 1, -1, 0, 'Groom'),
  (10, 'Groom''s wedding band', 'The groom''s ring', 1, -1, 0, 'Bride'),
  (10, 'Engraving', 'Engraving of the wedding bands', 2, -1, 0, 'Couple'),

  (11, 'Save-the-date cards', 'Per household', 75, -1, 0, 'Bride''s Family'),
  (11, 'Invitations', 'Per household, with envelopes', 75, -1, 0, 'Bride''s Family'),
  (11, 'Reply cards', 'Reply cards with envelopes', 75, -1, 0, 'Bride''s Family'),
  (11, 'Postage', 'Stamps for invitations and reply cards', 150, 0, 0, 'Bride''s Family'),
  (11, 'Ceremony programs', 'Printed order of service', 100, -1, 0, 'Bride''s Family'),
  (11, 'Place cards', 'One per guest', 100, -1, 0, 'Bride''s Family'),
  (11, 'Menu cards', 'One per table or per guest', 12, -1, 0, 'Bride''s Family'),
  (11, 'Thank-you notes', 'Notes with envelopes', 100, -1, 0, 'Bride'),
  (11, 'Calligraphy', 'Addressing of envelopes', 75, 0, 0, 'Bride''s Family'),

  (12, 'Limousine for the wedding party', 'Limousine or car service', 1, -1, -1, 'Bride''s Family'),
  (12, 'Getaway car', 'Car for the couple after the reception', 1, -1, -1, 'Groom'),
  (12, 'Guest shuttle', 'Shuttle between hotel, ceremony and reception', 1, -1, -1, 'Bride''s Family'),

  (13, 'Guest favors', 'Per guest; set the quantity to your guest count', 100, -1, 0, 'Bride''s Family'),
  (13, 'Favor packaging', 'Boxes, bags, ribbon and tags', 100, -1, 0, 'Bride''s Family'),
  (13, 'Welcome bags', 'For out-of-town guests', 20, -1, 0, 'Bride''s Family'),

  (14, 'Bride''s hair', 'Hair styling on the wedding day', 1, -1, -1, 'Bride'),
  (14, 'Bride''s makeup', 'Makeup on the wedding day', 1, -1, -1, 'Bride'),
  (14, 'Hair and makeup trial', 'Trial session before the wedding', 1, -1, -1, 'Bride'),
  (14, 'Bridesmaids'' hair and makeup', 'Per bridesmaid', 4, -1, -1, 'Bride'),

  (15, 'Officiant''s fee', 'Fee or donation for the officiant', 1, 0, 0, 'Groom'),
  (15, 'Premarital counseling', 'Classes some officiants require', 1, 0, 0, 'Couple'),

  (16, 'Tables', 'Reception tables', 12, -1, 0, 'Bride''s Family'),
  (16, 'Chairs', 'One per guest', 100, -1, 0, 'Bride''s Family'),
  (16, 'Linens', 'Tablecloths and napkins', 12, -1, 0, 'Bride''s Family'),
  (16, 'Tent', 'Tent for an outdoor reception', 1, -1, 0, 'Bride''s Family'),
  (16, 'Dance floor', 'Portable dance floor', 1, -1, 0, 'Bride''s Family'),
  (16, 'Tableware', 'Plates, flatware and glassware', 100, -1, 0, 'Bride''s Family'),

  (17, 'Airfare', 'Flights for two', 2, -1, 0, 'Groom'),
  (17, 'Hotel or resort', 'Accommodation for the honeymoon', 7, -1, 0, 'Groom'),
  (17, 'Wedding night hotel', 'Room for the wedding night', 1, -1, -1, 'Groom'),
  (17, 'Meals and activities', 'Dining, excursions and spending money', 1, -1, -1, 'Groom'),
  (17, 'Travel insurance', 'Insurance for the trip', 1, 0, 0, 'Groom'),

  (18, 'Bridesmaids'' gifts', 'Thank-you gifts for the bridesmaids', 4, -1, 0, 'Bride'),
  (18, 'Groomsmen''s gifts', 'Thank-you gifts for the groomsmen', 4, -1, 0, 'Groom'),
  (18, 'Parents'' gifts', 'Thank-you gifts for both sets of parents', 2, -1, 0, 'Couple'),
  (18, 'Gift for the bride', 'The groom''s gift to the bride', 1, -1, 0, 'Groom'),
  (18, 'Gift for the groom', 'The bride''s gift to the groom', 1, -1, 0, 'Bride'),

  (19, 'Guest book and pen', 'Guest book for the reception', 1, -1, 0, 'Bride''s Family'),
  (19, 'Wedding website', 'Hosting of the wedding website', 1, -1, 0, 'Couple'),
  (19, 'Wedding insurance', 'Event insurance for the wedding', 1, 0, 0, 'Bride''s Family'),
  (19, 'Tips for vendors', 'Tips not included in the quotes', 1, 0, 0, 'Groom'),
  (19, 'Emergency kit', 'Sewing kit, stain remover, pain relief and the like', 1, -1, 0, 'Bride');
