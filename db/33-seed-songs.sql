-- Suggested songs offered by the song picker of the music programme, listed by the moment they suit.
-- The moments are named like the rows of the programme a new wedding starts with, so that the song
-- for each row is found under the same words; a few further moments follow common custom.

INSERT INTO songs ("Suggested Use", Song, SungBy) VALUES
  ('Prelude', 'Air on the G String', 'Johann Sebastian Bach'),
  ('Prelude', 'Jesu, Joy of Man''s Desiring', 'Johann Sebastian Bach'),
  ('Prelude', 'Clair de Lune', 'Claude Debussy'),
  ('Prelude', 'Spring (The Four Seasons)', 'Antonio Vivaldi'),
  ('Prelude', 'Air (Water Music)', 'George Frideric Handel'),

  ('Processional', 'Canon in D', 'Johann Pachelbel'),
  ('Processional', 'Bridal Chorus (Here Comes the Bride)', 'Richard Wagner'),
  ('Processional', 'Trumpet Voluntary (Prince of Denmark''s March)', 'Jeremiah Clarke'),
  ('Processional', 'Arrival of the Queen of Sheba', 'George Frideric Handel'),
  ('Processional', 'A Thousand Years', 'Christina Perri'),
  ('Processional', 'Marry Me', 'Train'),

  ('Unity Ceremony', 'Ave Maria', 'Franz Schubert'),
  ('Unity Ceremony', 'The Wedding Song (There Is Love)', 'Paul Stookey'),
  ('Unity Ceremony', 'The Prayer', 'Celine Dion and Andrea Bocelli'),

  ('Recessional', 'Wedding March', 'Felix Mendelssohn'),
  ('Recessional', 'Ode to Joy', 'Ludwig van Beethoven'),
  ('Recessional', 'Hornpipe (Water Music)', 'George Frideric Handel'),
  ('Recessional', 'Signed, Sealed, Delivered I''m Yours', 'Stevie Wonder'),
  ('Recessional', 'You Make My Dreams', 'Daryl Hall and John Oates'),

  ('Postlude', 'Toccata (Symphony for Organ No. 5)', 'Charles-Marie Widor'),
  ('Postlude', 'Trumpet Tune', 'Henry Purcell'),
  ('Postlude', 'Rondeau (Abdelazer)', 'Henry Purcell'),

  ('Arrival of Newlyweds', 'Celebration', 'Kool and the Gang'),
  ('Arrival of Newlyweds', 'All You Need Is Love', 'The Beatles'),
  ('Arrival of Newlyweds', 'Crazy in Love', 'Beyoncé'),
  ('Arrival of Newlyweds', 'I Gotta Feeling', 'The Black Eyed Peas'),
  ('Arrival of Newlyweds', 'Happy', 'Pharrell Williams'),

  ('Bride and Groom dance', 'At Last', 'Etta James'),
  ('Bride and Groom dance', 'Perfect', 'Ed Sheeran'),
  ('Bride and Groom dance', 'Thinking Out Loud', 'Ed Sheeran'),
  ('Bride and Groom dance', 'Can''t Help Falling in Love', 'Elvis Presley'),
  ('Bride and Groom dance', 'All of Me', 'John Legend'),
  ('Bride and Groom dance', 'Wonderful Tonight', 'Eric Clapton'),
  ('Bride and Groom dance', 'Unchained Melody', 'The Righteous Brothers'),
  ('Bride and Groom dance', 'The Way You Look Tonight', 'Frank Sinatra'),
  ('Bride and Groom dance', 'Make You Feel My Love', 'Adele'),
  ('Bride and Groom dance', 'Amazed', 'Lonestar'),

  ('Father and Daughter dance', 'My Girl', 'The Temptations'),
  ('Father and Daughter dance', 'Butterfly Kisses', 'Bob Carlisle'),
  ('Father and Daughter dance', 'I Loved Her First', 'Heartland'),
  ('Father and Daughter dance', 'My Little Girl', 'Tim McGraw'),
  ('Father and Daughter dance', 'Isn''t She Lovely', 'Stevie Wonder'),
  ('Father and Daughter dance', 'What a Wonderful World', 'Louis Armstrong'),

  ('Mother and Son dance', 'A Song for Mama', 'Boyz II Men'),
  ('Mother and Son dance', 'You Raise Me Up', 'Josh Groban'),
  ('Mother and Son dance', 'Simple Man', 'Lynyrd Skynyrd'),
  ('Mother and Son dance', 'Because You Loved Me', 'Celine Dion'),
  ('Mother and Son dance', 'Wind Beneath My Wings', 'Bette Midler'),

  ('Wedding Party dance', 'Uptown Funk', 'Mark Ronson featuring Bruno Mars'),
  ('Wedding Party dance', 'Shout', 'The Isley Brothers'),
  ('Wedding Party dance', 'September', 'Earth, Wind and Fire'),
  ('Wedding Party dance', 'Dancing Queen', 'ABBA'),

  ('Anniversary Dance', 'Could I Have This Dance', 'Anne Murray'),

  ('Cake Cutting', 'Sugar, Sugar', 'The Archies'),
  ('Cake Cutting', 'How Sweet It Is (To Be Loved by You)', 'Marvin Gaye'),
  ('Cake Cutting', 'Cake by the Ocean', 'DNCE'),
  ('Cake Cutting', 'Pour Some Sugar on Me', 'Def Leppard'),
  ('Cake Cutting', 'I Got You Babe', 'Sonny and Cher'),

  ('Bouquet Toss', 'Single Ladies (Put a Ring on It)', 'Beyoncé'),
  ('Bouquet Toss', 'Girls Just Want to Have Fun', 'Cyndi Lauper'),
  ('Bouquet Toss', 'Wannabe', 'Spice Girls'),
  ('Bouquet Toss', 'I Wanna Dance with Somebody (Who Loves Me)', 'Whitney Houston'),

  ('Garter Toss', 'Another One Bites the Dust', 'Queen'),
  ('Garter Toss', 'Bad to the Bone', 'George Thorogood and the Destroyers'),
  ('Garter Toss', 'The Stripper', 'David Rose'),
  ('Garter Toss', 'Legs', 'ZZ Top'),

  ('Last Dance', 'Last Dance', 'Donna Summer'),
  ('Last Dance', '(I''ve Had) The Time of My Life', 'Bill Medley and Jennifer Warnes'),
  ('Last Dance', 'Save the Last Dance for Me', 'The Drifters'),
  ('Last Dance', 'Don''t Stop Believin''', 'Journey'),
  ('Last Dance', 'Closing Time', 'Semisonic'),
  ('Last Dance', 'Theme from New York, New York', 'Frank Sinatra');
